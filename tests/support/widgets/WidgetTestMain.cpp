#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A test whose program quits leaves Qt's "quit now" mark set, and every nested event loop after it (a
// dialog, the progress box) would return at once. Running the application loop once clears the mark, so
// the tests of one process stay independent.
class QuitMarkClearer final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

// The window tests need a widget application; without a display they run on the offscreen platform.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuitMarkClearer);
    return RUN_ALL_TESTS();
}
