#pragma once
// What the set-up components tell screen readers through Qt's accessibility:
// each circle its title and kind, the address switch its address and each
// switch, each jumper its markings and cap, each popup its setting and
// explanation.

// Makes the components' accessible interfaces known to Qt.
void RegisterSetupAccessibility();
