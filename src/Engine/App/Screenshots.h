#pragma once

#include <string>
#include <vector>

namespace engine {

// Requests for pictures of the screen. The game asks for one whenever what
// the screen shows changes (a view opens or closes, a battle starts or
// ends): `Screenshots::Request("SettlementView")`. A front end that takes
// pictures (headless with a screenshot folder) draws the frame in which a
// request falls due and writes it; without one, requests are dropped
// unseen. A change of the current scene counts as such a change too.
//
// A request falls due `settleSeconds` of frame time after it is made, so
// the opening tweens of a view have played; requests falling due in the
// same frame share its picture.
class Screenshots {
public:
    static constexpr double kSettleSeconds = 0.5;

    static void Request(std::string label, double settleSeconds = kSettleSeconds);
    // Notes a change of the current scene as a request (called by the
    // front end that takes pictures, once a frame).
    static void NoteSceneChange();
    // The labels due by now (frame time), oldest first; they are forgotten.
    static std::vector<std::string> TakeDue();
    static bool HasPending();
    // What a label becomes in a file name: letters, digits, '-' and '_'
    // kept, anything else '_' (never a path).
    static std::string FileLabel(const std::string& label);

    static void ResetForTest();
};

} // namespace engine
