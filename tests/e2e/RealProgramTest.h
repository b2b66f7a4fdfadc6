#pragma once
// The fixture of the tests that drive the real program: started with the
// pointer away from the circles, its help window closed, the photograph
// found on the screen. Screenshots go to the shots folder under names led by
// the suite's own prefix.

#include "RealSession.h"

#include <QDir>
#include <gtest/gtest.h>

class RealProgramTest : public ::testing::Test {
protected:
    explicit RealProgramTest(const char* ShotPrefix)
        : FShotPrefix(QString::fromLatin1(ShotPrefix))
    {
    }
    void SetUp() override
    {
        QDir().mkpath(QStringLiteral(SETTINGS_SHOT_DIR));
        const QString failure = StartAndCloseHelp(App);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        Photo = PhotoOnScreen(Shot("board"));
        ASSERT_TRUE(Photo) << "the photograph is not on the screen";
    }
    void TearDown() override { Stop(App); }

    QString Shot(const QString& Name) const
    {
        return QStringLiteral(SETTINGS_SHOT_DIR "/%1-%2.png").arg(FShotPrefix, Name);
    }

    QProcess App;
    std::optional<QPoint> Photo;

private:
    QString FShotPrefix;
};
