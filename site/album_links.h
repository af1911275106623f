// The album links block of a picture page: when the album belongs to the group
// open in the main window, links to the index pages of all the group's albums,
// as one line of links separated by bars (vertical layout) or as a table that
// flows the album names into a grid of columns (horizontal layout).
//
// Reads the group and the linked album files; writes nothing, creates nothing.
// Safe on worker threads.
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"
#include "document/tini.h"

namespace zarvenna {

// One link cell: the fixed cell template with ~~colspan~~ (empty for a span of
// 1 or less, else "colspan=N"), ~~AA~~ (the entry album's relative address)
// and ~~AN~~ (its [Album] Name) replaced, the address and the name escaped
// for the attribute and the link text. An entry whose album file is missing
// still gets its cell, with an empty name.
std::string BuildAlbumLinkCell(const TINI& group, const std::string& entry, int span);

// Clears `lines` and fills them with the block for a page whose picture takes
// `width_limit` characters of links (20 beside a landscape picture, 70
// otherwise). No group, or an album the group does not hold, gives no lines.
void BuildAlbumLinks(const TINI* group, const TAlbum& album, int width_limit,
                     std::vector<std::string>& lines);

}  // namespace zarvenna
