/*
 * Turns an error number into English text through one switch, so that a failure reads the same on
 * Windows as on Linux; a number without a case gets the C library's words.
 */
#include <cerrno>
#include <cstring>

#include "files/error_text.h"
#include "files/windows_api.h"

// Windows' C library words some errors otherwise ("Not enough space") and
// knows no words for others: these are the GNU C library's, and Windows' own
// for the reasons that only Windows has.
std::string error_text(int error) {
  switch (error) {
    // The values of these two names must differ from every errno value below, since a switch with
    // two equal case labels does not compile.
    case sharing_violation:
      return "The process cannot access the file because it is being used by another process";
    case lock_violation:
      return "The process cannot access the file because another process has locked a portion "
             "of the file";
    case EPERM:
      return "Operation not permitted";
    case ENOENT:
      return "No such file or directory";
    case EIO:
      return "Input/output error";
    case ENXIO:
      return "No such device or address";
    case EBADF:
      return "Bad file descriptor";
    case EAGAIN:
      return "Resource temporarily unavailable";
    case ENOMEM:
      return "Cannot allocate memory";
    case EACCES:
      return "Permission denied";
    case EBUSY:
      return "Device or resource busy";
    case EEXIST:
      return "File exists";
    case EXDEV:
      return "Invalid cross-device link";
    case ENODEV:
      return "No such device";
    case ENOTDIR:
      return "Not a directory";
    // The Windows open_checked and find_destination set this number themselves on meeting a
    // folder, without waiting for an open to fail.
    case EISDIR:
      return "Is a directory";
    case EINVAL:
      return "Invalid argument";
    case EMFILE:
      return "Too many open files";
    case EFBIG:
      return "File too large";
    case ENOSPC:
      return "No space left on device";
    case EROFS:
      return "Read-only file system";
    case EPIPE:
      return "Broken pipe";
    case ENAMETOOLONG:
      return "File name too long";
    case ENOTEMPTY:
      return "Directory not empty";
    case ELOOP:
      return "Too many levels of symbolic links";
    default:
      // The text is copied into the returned string, so a later strerror call that reuses its
      // buffer cannot change it.
      return std::strerror(error);
  }
}
