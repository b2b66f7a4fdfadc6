#include "DemoHostMonkey.h"

#include "DemoForm.h"
#include "EventLoop.h"
#include "MessageWindow.h"
#include "SetupSupporter.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "SupportForms.h"

#include <QMainWindow>
#include <QRegularExpression>

namespace {

enum DemoKind { PressRun, SwitchFailure, TimePasses };

const TMonkeySession::TActionKind DemoKinds[] = {
    {"Start or Stop", 6},
    {"Converter fails", 3},
    {"time passes", 6},
};

} // namespace

TDemoHostMonkey::TDemoHostMonkey(std::uint32_t Seed)
    : TWindowMonkey(Seed, std::make_unique<TDemoForm>(nullptr))
{
    Start();
}

void TDemoHostMonkey::Start()
{
    TWindowMonkey::Start();
    RunUntil([this] {
        const TSetupSupporter* supporter = Find<TSetupSupporter>("SetSup");
        const TPCIForm* cards = supporter->PCIForm();
        return cards && cards->Window()->isVisible() && !supporter->LookingForCards();
    });
}

std::span<const TMonkeySession::TActionKind> TDemoHostMonkey::HostKinds() const { return DemoKinds; }

QString TDemoHostMonkey::PerformHostAction(int Kind, std::uint32_t)
{
    switch (Kind) {
    case PressRun:
        return ClickOn(Find<TButton>("RunButton"), "run button");
    case SwitchFailure:
        return ClickOn(Find<TCheckBox>("ConverterFails"), "failure switch");
    case TimePasses: {
        // The next tick comes now rather than after its period.
        const TSetupSupporter* supporter = Find<TSetupSupporter>("SetSup");
        return HeldTicks.Fire(supporter->TimerWindow(), TSetupSupporter::TimerId) ? QStringLiteral("a tick")
                                                                                 : QStringLiteral("no timer");
    }
    default:
        return QStringLiteral("nothing");
    }
}

// The run button says what it will do; the channel list keeps its eight
// lines, each a reading or the failing converter's silence once a pass has
// run; the installed-cards window
// lists both cards.
void TDemoHostMonkey::CheckHost(QStringList& Broken, long long& Checked) const
{
    const TSetupSupporter* supporter = Find<TSetupSupporter>("SetSup");
    const QString run = Find<TButton>("RunButton")->Caption();
    Checked += 3 + supporter->Channels();
    if (run != (supporter->Calibrating() ? QStringLiteral("Stop") : QStringLiteral("Start")))
        Broken << QStringLiteral("the run button says %1 while the run is %2")
                      .arg(run, supporter->Calibrating() ? QStringLiteral("on") : QStringLiteral("off"));
    const QStringList lines = Find<TComboBox>("ChannelBox")->Items()->Items();
    static const QRegularExpression line(QStringLiteral("^Channel (\\d)(\t([0-4]\\.\\d{4} V|no answer))?$"));
    if (lines.size() != supporter->Channels())
        Broken << QStringLiteral("%1 channel lines").arg(lines.size());
    for (int channel = 0; channel < lines.size(); ++channel)
        if (const QRegularExpressionMatch match = line.match(lines[channel]);
            !match.hasMatch() || match.captured(1).toInt() != channel)
            Broken << QStringLiteral("channel line %1 reads \"%2\"").arg(channel).arg(lines[channel]);
    const QStringList listed = supporter->PCIForm()->PCIMemo()->Lines()->Items();
    if (listed != QStringList{QStringLiteral("QTR-40 number 1"), QStringLiteral("QTR-40 number 2")})
        Broken << QStringLiteral("the installed cards read %1").arg(listed.join(QStringLiteral(", ")));
}

bool TDemoHostMonkey::Expected(const QString& BoxCaption) const
{
    return BoxCaption == QLatin1String("Total A/D failure");
}
