#pragma once

#include "settings/SettingsModel.h"

#include <QObject>
#include <string>
#include <vector>

class QWidget;

namespace tp::shell {

// Ties widgets to the settings model by name: a widget whose objectName is a control of the model shows
// that control's value, items, enabled and visible state, and a user's edit goes back into the model.
// The widget kind decides the property: check boxes and radio buttons their check state, line edits their
// text, combo boxes their items and selected index, tab widgets their current page; a page inside a tab
// widget is shown or hidden as a tab. Texts cross into Qt as Latin-1. Model changes made while a widget
// is being updated are not echoed back.
class SettingsBinder : public QObject {
public:
    explicit SettingsBinder(SettingsModel& model, QObject* parent = nullptr);
    ~SettingsBinder() override;

    // Binds `root` and every widget below it whose objectName names a control of the model.
    void BindTree(QWidget* root);
    // Binds one widget to the control `control` (its objectName when empty).
    void Bind(QWidget* widget, const std::string& control = {});
    // The widget bound to a control, or nullptr.
    QWidget* WidgetOf(const std::string& control) const;

private:
    void showControl(const std::string& control);
    void connectEdits(QWidget* widget, const std::string& control);

    SettingsModel& m_model;
    SettingsModel::HandlerId m_handler = 0;
    std::vector<std::pair<std::string, QWidget*>> m_bound;
    int m_updating = 0;
};

} // namespace tp::shell
