#include "shell/editor/HeaderTrailerEditorDialog.h"

#include "shell/Latin1.h"
#include "shell/pages/PageBuilder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tp::shell {
namespace {

using Row = HeaderTrailerEditor::Row;

constexpr int HexRow = 0;
constexpr int ChrRow = 1;

// Control characters drawn as their symbols: the cell holds the character itself, but a carriage return
// or tab would show as nothing or break the cell.
QString Visible(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    return text;
}

Row EditorRow(int gridRow) {
    return gridRow == ChrRow ? Row::Chr : Row::Hex;
}

} // namespace

HeaderTrailerEditorDialog::HeaderTrailerEditorDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Header/Trailer Editor"));
    setObjectName(QStringLiteral("Form3"));
    m_grid = new QTableWidget(2, HeaderTrailerEditor::MinColumns, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Header/Trailer Editor"));
    m_grid->setVerticalHeaderLabels({QStringLiteral("HEX"), QStringLiteral("CHR")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->horizontalHeader()->setMinimumSectionSize(32);
    m_grid->horizontalHeader()->setDefaultSectionSize(40);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellPressed, this, [this](int row, int column) {
        m_editor.Click(EditorRow(row), column);
        Paint();
    });

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_grid);
    column->addLayout(buttons);
    resize(620, 170);
}

std::string HeaderTrailerEditorDialog::EditHeaderText(const std::string& text) {
    m_editor.Load(text);
    Paint();
    m_grid->setFocus();
    return exec() == QDialog::Accepted ? m_editor.Result() : text;
}

void HeaderTrailerEditorDialog::Paint() {
    const int columns = m_editor.Columns();
    if (m_grid->columnCount() != columns)
        m_grid->setColumnCount(columns);
    QStringList headings;
    for (int c = 0; c < columns; ++c)
        headings << FromLatin1(HeaderTrailerEditor::Heading(c));
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < columns; ++c) {
        for (const int row : {HexRow, ChrRow}) {
            const std::string& text = row == HexRow ? m_editor.HexCell(c) : m_editor.ChrCell(c);
            QTableWidgetItem* item = m_grid->item(row, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                m_grid->setItem(row, c, item);
            }
            item->setText(row == ChrRow ? Visible(FromLatin1(text)) : FromLatin1(text));
            item->setBackground(QBrush());
        }
    }
    const int currentRow = m_editor.CurrentRow() == Row::Chr ? ChrRow : HexRow;
    // The cell being edited stands out, as an open cell editor would.
    if (m_editor.Editing())
        m_grid->item(currentRow, m_editor.CurrentColumn())->setBackground(QColor(255, 255, 200));
    m_grid->setCurrentCell(currentRow, m_editor.CurrentColumn());
}

bool HeaderTrailerEditorDialog::HandleKey(QKeyEvent* key) {
    const bool chrRow = m_editor.CurrentRow() == Row::Chr;
    const int column = m_editor.CurrentColumn();
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int target = key->key() == Qt::Key_Left    ? column - 1
                           : key->key() == Qt::Key_Right ? column + 1
                           : key->key() == Qt::Key_Home  ? 0
                                                         : m_editor.Columns() - 1;
        m_editor.MoveTo(m_editor.CurrentRow(), target);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_editor.MoveTo(key->key() == Qt::Key_Down ? Row::Chr : Row::Hex, column);
        return true;
    case Qt::Key_Backspace:
        m_editor.KeyPress('\b');
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Outside the CHR row Return, Escape and Tab keep their dialog meaning: OK, Cancel, next control.
    if (!chrRow &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
         key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
        return false;
    QString typed = text;
    if (chrRow && typed.isEmpty()) {
        if (key->key() == Qt::Key_Tab)
            typed = QStringLiteral("\t");
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            typed = QStringLiteral("\r");
        else if (key->key() == Qt::Key_Escape)
            typed = QString(QChar(27));
    }
    if (typed.size() == 1 && typed.at(0).unicode() <= 0xFF)
        m_editor.KeyPress(static_cast<char>(typed.at(0).unicode()));
    return true;
}

bool HeaderTrailerEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        if (!HandleKey(static_cast<QKeyEvent*>(event)))
            return false;
        Paint();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tp::shell
