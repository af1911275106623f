// Where Zarvenna keeps its per-user files and finds its own.
//
// Every location is computed again on each call from the environment and the
// file system, so a changed HOME (as in tests) or a folder removed while the
// program runs is noticed at once. Paths use "/" and carry no trailing "/".
// Thread-safe as long as no other thread changes the environment.
#pragma once

#include <string>

namespace zarvenna {

// The user's documents folder: XDG_DOCUMENTS_DIR from the xdg-user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else
// $HOME/Documents. Created with its missing parents when it does not exist.
std::string DocumentsDir();

// DocumentsDir()/Zarvenna/Settings/Zarvenna.ini. Neither file nor folder is
// created here: opening a TINI on it creates the folder, the first write the file.
std::string SettingsFilePath();

// DocumentsDir()/Zarvenna/PhotoAlbums, the proposed home of new albums. Not created.
std::string DefaultAlbumsDir();

// The folder of the running program file.
std::string AppDir();

// The folder of the site templates: AppDir() when it holds "TmpIndex.htm" (the
// build tree, or a program installed with its templates beside it), else the
// installed copy under <install prefix>/share/zarvenna/templates.
std::string TemplatesDir();

}  // namespace zarvenna
