// Fails whichever test is running when Qt reports a style sheet it could not parse.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler g_previousHandler = nullptr;

void failOnUnparsedStyleSheet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("Could not parse stylesheet")))
        ADD_FAILURE() << "Qt could not parse a style sheet: " << message.toStdString();
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

class StyleSheetGuard : public ::testing::Environment {
public:
    void SetUp() override { g_previousHandler = qInstallMessageHandler(&failOnUnparsedStyleSheet); }
    void TearDown() override { qInstallMessageHandler(g_previousHandler); }
};

// Registered before main runs the tests; gtest owns the environment.
[[maybe_unused]] ::testing::Environment* const g_styleSheetGuard =
    ::testing::AddGlobalTestEnvironment(new StyleSheetGuard);
} // namespace
