#pragma once

namespace bb {

// One-shot flags of the saved record.
class ConfigurationData {
public:
    bool showedAllSwordView = false;    // the sword view of the last board was shown
    bool firstPlay = true;              // no start-up has happened yet
    bool showedAttackBossGuide = false; // the attack hint was shown once
};

} // namespace bb
