#pragma once

#include "app/HeaderTrailerEditor.h"

#include <QDialog>
#include <string>

class QTableWidget;

namespace tp::shell {

// "Header/Trailer Editor": a text as a row of character cells under their hexadecimal codes. One window
// serves the whole run, so the new-entry state carries from one edit to the next.
class HeaderTrailerEditorDialog : public QDialog {
    Q_OBJECT

public:
    explicit HeaderTrailerEditorDialog(QWidget* parent = nullptr);

    // Shows `text` modally; the edited text on OK, `text` unchanged otherwise.
    std::string EditHeaderText(const std::string& text);

    QTableWidget* Grid() const { return m_grid; }
    const HeaderTrailerEditor& Editor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(class QKeyEvent* key);
    void Paint();

    HeaderTrailerEditor m_editor;
    QTableWidget* m_grid = nullptr;
};

} // namespace tp::shell
