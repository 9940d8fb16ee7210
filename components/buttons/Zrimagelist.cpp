/*
 * Registers the PNG image list on the Korvane palette page; it publishes nothing of its own.
 */
#include "components/buttons/Zrimagelist.h"

namespace korvane {

DEFINE_CLASS(TZRImageList, TPngPictureList, )

TZRImageList::TZRImageList(TComponent* owner) : TPngPictureList(owner) {}

namespace Zrimagelist {
void Register() { RegisterComponents("Korvane", {&TZRImageList::StaticClass()}); }
}

}  // namespace korvane
