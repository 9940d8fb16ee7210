/*
 * Reads page_list.inc twice, first declaring each page factory, then calling each in list order,
 * so a new page needs one list entry.
 */
#include "examples/gallery/page.h"

#define GALLERY_PAGE(maker) std::unique_ptr<TGalleryPage> maker();
#include "examples/gallery/page_list.inc"
#undef GALLERY_PAGE

std::vector<std::unique_ptr<TGalleryPage>> CreateGalleryPages() {
    std::vector<std::unique_ptr<TGalleryPage>> pages;
#define GALLERY_PAGE(maker) pages.push_back(maker());
#include "examples/gallery/page_list.inc"
#undef GALLERY_PAGE
    return pages;
}
