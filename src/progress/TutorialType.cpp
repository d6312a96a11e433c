/*
 * Gives each tutorial type a fixed name, used in the tutorial manager's trace events; a value
 * outside the cases reads "None".
 */
#include "progress/TutorialType.h"

namespace qw {

const char* ToString(TutorialType type) {
    switch (type) {
        case TutorialType::WaitForSlingshot:
            return "WaitForSlingshot";
        case TutorialType::WaitForStickUnStick:
            return "WaitForStickUnStick";
        case TutorialType::WaitForResize:
            return "WaitForResize";
        case TutorialType::None:
            break;
    }
    return "None";
}

}  // namespace qw
