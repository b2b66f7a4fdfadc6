#pragma once
// The maker's driver library's 33 exports, matched exactly, in the order
// they are looked up. The first, GetNumCards, is the one the program asks:
// no arguments, a 32-bit signed count of the cards the driver knows of.

#include <array>

inline constexpr std::array<const char*, 33> DriverExportNames{
    "GetNumCards",  "QueryCardInfo", "QueryBARBase", "WaitForIRQ",      "COSWaitForIRQ", "WDGHandleIRQ",
    "AbortRequest", "CloseCard",     "WDGInit",      "WDGSetTimeout",   "WDGSetResetDuration",
    "WDGPet",       "WDGReadTemp",   "WDGReadStatus", "WDGStart",       "WDGStop",       "EmergencyReboot",
    "InPortB",      "OutPortB",      "InPort",       "OutPort",         "InPortL",       "OutPortL",
    "InPortDWord",  "OutPortDWord",  "RelInPortB",   "RelOutPortB",     "RelInPort",     "RelOutPort",
    "RelInPortL",   "RelOutPortL",   "RelInPortDWord", "RelOutPortDWord"};
