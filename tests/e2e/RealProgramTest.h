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

    // Hovers the circle and clicks it, so its popup stays when the pointer
    // moves on; the popup's client area on the screen.
    std::optional<QRect> OpenPinned(QPoint Circle, const QString& Title)
    {
        MovePointer(*Photo + Circle);
        if (!BecomesShown(Title))
            return std::nullopt;
        RunTool("xdotool", {"click", "1"});
        const std::optional<WindowPlace> place = SettledPlace(Title);
        return place ? std::optional(place->Client) : std::nullopt;
    }

    // Screenshots into Name until Check passes on one, or says why the last
    // one failed; that one is kept in Last.
    ::testing::AssertionResult ShotUntil(const QString& Name,
                                         const std::function<::testing::AssertionResult(const QImage&)>& Check,
                                         QImage* Last = nullptr) const
    {
        ::testing::AssertionResult result = ::testing::AssertionFailure();
        PollUntil(10000, [&] {
            const QImage shot = Screenshot(Shot(Name));
            result = Check(shot);
            if (Last)
                *Last = shot;
            return bool(result);
        });
        return result;
    }

    QProcess App;
    std::optional<QPoint> Photo;

private:
    QString FShotPrefix;
};
