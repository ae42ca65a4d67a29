#include "shell/keymap/KeyMapPanel.h"

#include "app/KeyMapEditor.h"
#include "app/QtVirtualKey.h"
#include "settings/SettingsModel.h"
#include "shell/ControlWidget.h"
#include "shell/Latin1.h"
#include "shell/keymap/KeyCaptureField.h"
#include "shell/keymap/ShiftKeyDialog.h"
#include "shell/pages/PageBuilder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tp::shell {
namespace {

constexpr int KeyColumn = 3;
// Where the shift-key dialog opens, from the main window's top-left corner.
const QPoint ShiftDialogOffset(20, 32);

class KeyMapPanel : public QWidget {
public:
    KeyMapPanel(SettingsModel& model, QWidget* parent);
    ~KeyMapPanel() override { m_model.RemoveChangeHandler(m_handler); }

private:
    QTableWidget* NewGrid();
    QWidget* NewCaptureColumn();
    QGroupBox* NewTerminatorGroup();
    void SelectRow(int row);
    void RefreshRow(int row);
    void RefreshAll();
    void KeyPressed(QKeyEvent* event);
    void KeyReleased(QKeyEvent* event);
    void ShowStatus(const std::string& text);
    std::optional<std::uint16_t> KeyOf(QKeyEvent* event) const;

    SettingsModel& m_model;
    KeyMapEditor m_editor;
    QTableWidget* m_grid = nullptr;
    KeyCaptureField* m_capture = nullptr;
    ShiftKeyDialog* m_shiftDialog = nullptr;
    SettingsModel::HandlerId m_handler = 0;
};

KeyMapPanel::KeyMapPanel(SettingsModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_editor(model.Opts().KeyMap) {
    setObjectName(QStringLiteral("KeyMapPanel"));
    SetHelpTopic(this, HelpTopic::KeyboardPage);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_grid = NewGrid();
    grid->addWidget(m_grid, 0, 0, 3, 1);
    grid->addWidget(NewCaptureColumn(), 0, 1);

    auto* emulation = new QVBoxLayout;
    emulation->addWidget(
        NewCheckBox(ControlId::CheckBox_FunctionKeyEmulation, "Enable",
                    "Check this box to enable ASCII 0 - ASCII 31 character replacement by defined "
                    "keys."));
    QGroupBox* emulationGroup = NewGroup("Function Key Emulation", emulation);
    emulationGroup->findChild<QCheckBox*>()->setAccessibleName(
        QStringLiteral("Function Key Emulation Enable"));
    grid->addWidget(emulationGroup, 1, 1);
    grid->addWidget(NewTerminatorGroup(), 2, 1);
    grid->setColumnStretch(0, 1);

    // A shift-key dialog for the whole run, so it keeps its last choice.
    m_shiftDialog = new ShiftKeyDialog(this);
    RefreshAll();
    m_handler = model.AddChangeHandler([this](ControlId control) {
        if (control == ControlId::StringGrid_KeyMap)
            RefreshAll();
    });
}

QTableWidget* KeyMapPanel::NewGrid() {
    auto* table = new QTableWidget(KeyMapEditor::Rows, 4);
    SetControlName(table, ControlId::StringGrid_KeyMap);
    table->setAccessibleName(QStringLiteral("Key map"));
    SetHint(table, "Please select a line with the mouse and press the desired key.");
    table->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("HEX"), QStringLiteral("DEC"), QStringLiteral("REPLACE BY KEY")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < KeyMapEditor::Rows; ++row) {
        const std::string fixed[3] = {ControlCharName(row), KeyMapEditor::HexColumn(row),
                                      KeyMapEditor::DecColumn(row)};
        for (int column = 0; column < 3; ++column)
            table->setItem(row, column, new QTableWidgetItem(FromLatin1(fixed[column])));
        table->setItem(row, KeyColumn, new QTableWidgetItem);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    connect(table, &QTableWidget::currentCellChanged, this, [this](int row) { SelectRow(row); });
    // A click hands the keyboard to the capture field, ready for the key.
    connect(table, &QTableWidget::cellClicked, this, [this](int row) {
        SelectRow(row);
        m_capture->setFocus(Qt::MouseFocusReason);
    });
    return table;
}

QWidget* KeyMapPanel::NewCaptureColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_capture = new KeyCaptureField([this](QKeyEvent* e) { KeyPressed(e); },
                                    [this](QKeyEvent* e) { KeyReleased(e); });
    m_capture->setObjectName(QStringLiteral("Edit_Key"));
    m_capture->setAccessibleName(QStringLiteral("Key"));
    SetHint(m_capture, "Press key to use in the highlighted line, when cursor is visible in this field.");
    layout->addWidget(m_capture);

    auto* remove = new QPushButton(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("Button_RemoveKey"));
    remove->setAccessibleName(remove->text());
    connect(remove, &QPushButton::clicked, this, [this] {
        m_editor.Remove();
        RefreshRow(m_editor.SelectedRow());
    });
    auto* tabulator = new QPushButton(QStringLiteral("Tabulator"));
    tabulator->setObjectName(QStringLiteral("Button_Tabulator"));
    tabulator->setAccessibleName(tabulator->text());
    // Tab cannot be captured as a key where it moves the focus, so it has its own button; the modifiers
    // held while clicking go with it.
    connect(tabulator, &QPushButton::clicked, this, [this] {
        m_editor.AssignTabulator(KeyMapModifiers(QGuiApplication::keyboardModifiers()));
        RefreshRow(m_editor.SelectedRow());
    });
    layout->addWidget(remove);
    layout->addWidget(tabulator);
    return column;
}

QGroupBox* KeyMapPanel::NewTerminatorGroup() {
    QGroupBox* group =
        NewRadioGroup("Message Terminator", {{ControlId::RadioButton_KBTerminatorReturn, "Return", ""},
                                             {ControlId::RadioButton_KBTerminatorTab, "H.Tab.", ""},
                                             {ControlId::RadioButton_KBTerminatorNone, "None", ""}});
    SetHelpTopic(group, HelpTopic::Overview);
    return group;
}

void KeyMapPanel::SelectRow(int row) {
    if (row < 0)
        return;
    m_editor.SelectRow(row);
    m_capture->setText(FromLatin1(m_editor.SelectedKeyText()));
}

void KeyMapPanel::RefreshRow(int row) {
    m_grid->item(row, KeyColumn)->setText(FromLatin1(m_editor.KeyColumn(row)));
    if (row == m_editor.SelectedRow())
        m_capture->setText(FromLatin1(m_editor.SelectedKeyText()));
}

void KeyMapPanel::RefreshAll() {
    for (int row = 0; row < KeyMapEditor::Rows; ++row)
        RefreshRow(row);
}

std::optional<std::uint16_t> KeyMapPanel::KeyOf(QKeyEvent* event) const {
    const unsigned scan = QGuiApplication::platformName() == QLatin1String("xcb")
                              ? ScanCodeOfX11KeyCode(event->nativeScanCode())
                              : 0;
    return VirtualKeyOf(event->key(), event->modifiers(), scan);
}

void KeyMapPanel::KeyPressed(QKeyEvent* event) {
    const auto key = KeyOf(event);
    if (!key) {
        ShowStatus("This key has no key code that keyboard mode could type; the key map is unchanged.");
        return;
    }
    m_editor.AssignKey(*key, KeyMapModifiers(event->modifiers()));
    RefreshRow(m_editor.SelectedRow());
}

void KeyMapPanel::KeyReleased(QKeyEvent* event) {
    const auto key = KeyOf(event);
    if (!key || !m_editor.NeedsShiftAction(*key))
        return;
    m_editor.ApplyShiftAction(m_shiftDialog->Ask(window()->geometry().topLeft() + ShiftDialogOffset));
    RefreshRow(m_editor.SelectedRow());
}

void KeyMapPanel::ShowStatus(const std::string& text) {
    // The window shows status tips in its status line.
    QStatusTipEvent tip(FromLatin1(text));
    QCoreApplication::sendEvent(m_capture, &tip);
}

} // namespace

QWidget* CreateKeyMapPanel(SettingsModel& model, QWidget* parent) {
    return new KeyMapPanel(model, parent);
}

} // namespace tp::shell
