#pragma once
// The main window: the card photograph with its settings, built from the
// layout in resources/MainForm.xml. Its card option handlers, which keep each
// setting's value box and drawing in step, are in CardOptions.cpp.

#include "Form.h"
#include "Layout.h"

#include <QPointer>
#include <array>
#include <vector>

class TAfterFirstFrame;
class TBaseAddress;
class TComboBox;
class TEdit;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
class TTwoJumper;
struct TSettingsSheet;

class TMainForm : public TForm {
    Q_OBJECT
public:
    explicit TMainForm(TComponent* Owner);

    void Exit2Click(TObject* Sender);
    // The settings sheet, saved as a PDF file the user names, or printed.
    void SaveSettingsSheet1Click(TObject* Sender);
    void Print1Click(TObject* Sender);
    void Howtousethisprogram1Click(TObject* Sender);
    void TechnicalSupport1Click(TObject* Sender);
    void FormActivate(TObject* Sender);

    // The card option handlers.
    void BasePanelEnter(TObject* Sender);
    void BaseEditKeyPress(TObject* Sender, QChar& Key);
    void IRQPanelEnter(TObject* Sender);
    void IRQJumperClick(TObject* Sender);
    void IRQBoxChange(TObject* Sender);
    void IEnablePanelEnter(TObject* Sender);
    void IEnableBoxChange(TObject* Sender);
    void IEnableJumperClick(TObject* Sender);
    void WaitSlot8PanelEnter(TObject* Sender);
    void WaitBoxChange(TObject* Sender);
    void WaitJumperClick(TObject* Sender);
    void Slot8BoxChange(TObject* Sender);
    void Slot8JumperClick(TObject* Sender);

private:
    // Enter in BaseEdit: the typed address, made one the card can take, goes
    // to the box and the switch.
    void ConfirmBaseAddress();
    // Builds what is missing of the IRQ row.
    void BuildIRQRow();
    TTwoJumper* NewIRQJumper(int Tag);
    // The IRQBox entry the row shows: that of its closed jumper, else "None".
    int ClosedIRQEntry() const;
    // The line under the address or interrupt value: who usually holds it.
    void ShowPortHint();
    void ShowInterruptHint();
    // The four settings as the drawings show them; one the user has not
    // come to yet shows the card's starting setting.
    TSettingsSheet SettingsSheet();

    // The set-up beyond the first look waits for the first frame.
    TAfterFirstFrame* FAfterFirstFrame;

protected:
    // For a host of the same components under a layout of its own, handled as
    // this window is: publishes the handlers and leaves the layout to the
    // host's constructor, which publishes its own and calls LoadLayout, once
    // the form is of the host's class. The layout must hold the components
    // below and those the host names besides.
    struct TOwnLayout {};
    TMainForm(TComponent* Owner, TOwnLayout);
    void LoadLayout(const QString& Resource, std::vector<TLayoutComponent> HostComponents = {});
    void LoadLayout(const QByteArray& Data, const QString& FileName, std::vector<TLayoutComponent> HostComponents = {});

    // The layout's components the handlers use, under their layout names.
    QPointer<TSetupSupporter> SetSup;
    QPointer<TEdit> BaseEdit;
    QPointer<TBaseAddress> BaseBA;
    QPointer<TRadioPanel> IRQPanel;
    QPointer<TComboBox> IRQBox;
    QPointer<TComboBox> IEnableBox;
    QPointer<TThreeJumper> IEnableJumper;
    QPointer<TComboBox> WaitBox;
    QPointer<TTwoJumper> WaitJumper;
    QPointer<TComboBox> Slot8Box;
    QPointer<TTwoJumper> Slot8Jumper;
};

extern TMainForm* MainForm;

// The row of interrupt-level jumpers on IRQPanel, built when the panel is
// first entered: IRQJumpers[i - 1] has Tag i and stands for IRQBox entry i
// (entry 0, "None", has none). The main window owns the jumpers; one it
// has freed reads as null here.
inline constexpr int IRQJumperCount = 11;
extern std::array<QPointer<TTwoJumper>, IRQJumperCount> IRQJumpers;
