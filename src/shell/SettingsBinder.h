#pragma once

#include "settings/SettingsModel.h"

#include <QObject>
#include <array>

class QWidget;

namespace tp::shell {

// Ties widgets to the settings model by name: a widget whose objectName names a control shows
// that control's value, items, enabled and visible state, and a user's edit goes back into the model.
// The widget kind decides the property: check boxes and radio buttons their check state, line edits their
// text, combo boxes their items and selected index, tab widgets their current page; a page inside a tab
// widget is shown or hidden as a tab. Texts cross into Qt as Latin-1. Model changes made while a widget
// is being updated are not echoed back.
class SettingsBinder : public QObject {
public:
    explicit SettingsBinder(SettingsModel& model, QObject* parent = nullptr);
    ~SettingsBinder() override;

    // Binds `root` and every widget below it whose objectName names a control. A second widget for a
    // control already bound throws std::logic_error: one control, one widget.
    void BindTree(QWidget* root);
    void Bind(QWidget* widget, ControlId control);
    // The widget bound to a control, or nullptr.
    QWidget* WidgetOf(ControlId control) const { return m_bound[IndexOf(control)]; }

private:
    void showControl(ControlId control);
    void connectEdits(QWidget* widget, ControlId control);

    SettingsModel& m_model;
    SettingsModel::HandlerId m_handler = 0;
    std::array<QWidget*, ControlCount> m_bound{};
    int m_updating = 0;
};

} // namespace tp::shell
