// A substitute for the maker's driver library ZELDRV, with its 33 exports in
// the driver's order. It drives no hardware. GetNumCards answers the number
// in the environment variable ZELDRV_NUM_CARDS, read at each call (no cards
// when it is unset); every other export answers its own place in the order,
// so whoever binds them can tell each from the rest. Built with
// ZELDRV_WITHOUT_RELOUTPORTDWORD it lacks the last export, with
// ZELDRV_WITHOUT_GETNUMCARDS the first.

#include <cstdlib>

extern "C" {

#ifndef ZELDRV_WITHOUT_GETNUMCARDS
int GetNumCards()
{
    const char* cards = std::getenv("ZELDRV_NUM_CARDS");
    return cards ? std::atoi(cards) : 0;
}
#endif

int QueryCardInfo() { return 2; }
int QueryBARBase() { return 3; }
int WaitForIRQ() { return 4; }
int COSWaitForIRQ() { return 5; }
int WDGHandleIRQ() { return 6; }
int AbortRequest() { return 7; }
int CloseCard() { return 8; }
int WDGInit() { return 9; }
int WDGSetTimeout() { return 10; }
int WDGSetResetDuration() { return 11; }
int WDGPet() { return 12; }
int WDGReadTemp() { return 13; }
int WDGReadStatus() { return 14; }
int WDGStart() { return 15; }
int WDGStop() { return 16; }
int EmergencyReboot() { return 17; }
int InPortB() { return 18; }
int OutPortB() { return 19; }
int InPort() { return 20; }
int OutPort() { return 21; }
int InPortL() { return 22; }
int OutPortL() { return 23; }
int InPortDWord() { return 24; }
int OutPortDWord() { return 25; }
int RelInPortB() { return 26; }
int RelOutPortB() { return 27; }
int RelInPort() { return 28; }
int RelOutPort() { return 29; }
int RelInPortL() { return 30; }
int RelOutPortL() { return 31; }
int RelInPortDWord() { return 32; }
#ifndef ZELDRV_WITHOUT_RELOUTPORTDWORD
int RelOutPortDWord() { return 33; }
#endif

} // extern "C"
