#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test runs inside an application object, as the programs do, so code that serves the event
// loop behaves as it does in use.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
