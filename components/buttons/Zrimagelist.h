// TZRImageList: the library's image list of PNG pictures with alpha, from which the PNG buttons take
// their pictures when their action's action list uses it. It adds nothing to TPngPictureList.
#pragma once

#include "components/png/Pngpicturelist.h"

namespace korvane {

class TZRImageList : public TPngPictureList {
    PUBLISHED_CLASS(TZRImageList)
public:
    explicit TZRImageList(TComponent* owner);
};

namespace Zrimagelist {
void Register();
}

}  // namespace korvane
