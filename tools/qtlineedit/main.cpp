// tallyport-qtlineedit: a Qt window with one line edit, as a typing target for the keyboard tests. On
// Return it writes the text to standard output (UTF-8, one line) and ends.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(argc > 1 ? argv[1] : "tallyport-qtlineedit");
    edit.resize(400, 40);
    QObject::connect(&edit, &QLineEdit::returnPressed, [&edit] {
        std::printf("%s\n", edit.text().toUtf8().constData());
        std::fflush(stdout);
        QApplication::quit();
    });
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    return QApplication::exec();
}
