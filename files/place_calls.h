// The system's part of find_place (files/followed_links.h): folders and the
// entries in them opened without following a link, a link's target, the
// rule of links as each system has it, and a folder made in a place.
#ifndef CARDSTAMP_FILES_PLACE_CALLS_H
#define CARDSTAMP_FILES_PLACE_CALLS_H

#include <optional>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/file_status.h"
#include "files/followed_links.h"
#include "files/owned_handle.h"

owned_handle open_working_directory();

// The root an absolute path starts from (path_syntax.h's root_length).
owned_handle open_root(std::string_view root);

// Another handle of the same open folder.
owned_handle duplicate(const owned_handle& folder);

// The entry name of folder itself, a link opened as the link, for its
// status and as the folder of the names below it; ".." is folder's parent.
owned_handle open_entry(const owned_handle& folder, std::string_view name);

// Whether the process may follow link, the entry name of folder, by rule.
bool may_follow(const owned_handle& folder, const file_status& link, const owned_handle& link_entry,
                link_rule rule);

// A folder that the system mounts at the entry name of folder, where the
// entry shows as a link that leads to its own name (Windows' volume mount
// points; Wine shows its mount points so): the mounted folder, opened to
// look below, which is no link to follow. Nothing open for a link of its
// own, and on POSIX systems, whose mount points are folders.
owned_handle mounted_folder(const owned_handle& folder, std::string_view name);

// What the link name of folder leads to: the text of the link, or on
// Windows, which follows a link's chain at once, the path of its end.
std::optional<file_failure> link_target(const owned_handle& folder, std::string_view name,
                                        const owned_handle& link_entry, std::string& target);

// Whether the link name of folder is one that only the kernel can follow
// (a /proc link to a pipe or a terminal), with the status of what it leads to.
bool kernel_link(const owned_handle& folder, std::string_view name, file_status& followed);

// The folder at place, to work in (open_folder).
owned_handle open_held_folder(const file_place& place);

// mkdir of name in folder, with mode less the umask.
std::optional<file_failure> create_directory_in(const owned_handle& folder, std::string_view name,
                                                mode_t mode);

#endif
