/*
 * Registers a HID device with the kernel through /dev/uhid and then trades whole uhid_event
 * records over that one descriptor. The constructor opens it and sends the create event;
 * next_output reads events until an output report comes, refusing feature report requests on the
 * way, and send_input writes the device's own reports. The object owns the descriptor until its
 * destructor closes it.
 */
#include "tests/fake_mcp2221/uhid_device.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// Reads errno, so nothing that may change it can run between the failed call and this.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Cuts the text to leave room for a terminator: a 64-byte field takes at most 63 characters. The
// field must be zeroed beforehand, since no terminator is written.
template <size_t size>
void copy_text(uint8_t (&field)[size], const std::string& text) {
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

using uhid_payload = decltype(uhid_event::u);

// The reply to a request for a feature report: the chip has none.
template <class reply_request>
uhid_event refusal(uint32_t type, reply_request uhid_payload::*reply_of, uint32_t id) {
  // The id must be the request's own, as the kernel matches the reply by it.
  uhid_event reply{};
  reply.type = type;
  (reply.u.*reply_of).id = id;
  (reply.u.*reply_of).err = EIO;
  return reply;
}

void send(int fd, const uhid_event& event) {
  if (write(fd, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) {
    fail("write /dev/uhid");
  }
}

}  // namespace

uhid_device::uhid_device(const uhid_identity& identity) {
  fd_ = open("/dev/uhid", O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    fail("open /dev/uhid");
  }
  uhid_event event{};
  event.type = UHID_CREATE2;
  uhid_create2_req& create = event.u.create2;
  copy_text(create.name, identity.name);
  copy_text(create.phys, identity.phys);
  copy_text(create.uniq, identity.uniq);
  create.bus = identity.bus;
  create.vendor = identity.vendor;
  create.product = identity.product;
  // Cuts a descriptor that is too long for the event's fixed array.
  const size_t descriptor_size = std::min(identity.report_descriptor.size(), sizeof create.rd_data);
  std::memcpy(create.rd_data, identity.report_descriptor.data(), descriptor_size);
  create.rd_size = static_cast<uint16_t>(descriptor_size);
  try {
    send(fd_, event);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    close(fd_);
    throw;
  }
}

uhid_device::~uhid_device() {
  if (fd_ >= 0) {
    close(fd_);  // closing destroys the device as well
  }
}

void uhid_device::destroy() {
  // The descriptor stays open; the destructor still closes it.
  uhid_event event{};
  event.type = UHID_DESTROY;
  send(fd_, event);
}

std::optional<std::vector<uint8_t>> uhid_device::next_output() {
  for (;;) {
    uhid_event event{};
    const ssize_t got = read(fd_, &event, sizeof event);
    if (got < 0 && errno == EINTR) {
      // Returning instead of retrying lets the caller act on the signal.
      return std::nullopt;
    }
    if (got < 0) {
      fail("read /dev/uhid");
    }
    switch (event.type) {
      case UHID_OUTPUT: {
        const uhid_output_req& output = event.u.output;
        const size_t size = std::min<size_t>(output.size, sizeof output.data);
        return std::vector<uint8_t>(output.data, output.data + size);
      }
      case UHID_GET_REPORT:
        // The requester waits in the kernel for this answer, so the event cannot just be skipped.
        send(fd_, refusal(UHID_GET_REPORT_REPLY, &uhid_payload::get_report_reply,
                          event.u.get_report.id));
        break;
      case UHID_SET_REPORT:
        send(fd_, refusal(UHID_SET_REPORT_REPLY, &uhid_payload::set_report_reply,
                          event.u.set_report.id));
        break;
      default:  // start, stop, open, close: nothing to do
        break;
    }
  }
}

void uhid_device::send_input(std::span<const uint8_t> report) {
  uhid_event event{};
  event.type = UHID_INPUT2;
  // A report longer than the event's array is cut, and the size sent is that of the copied part.
  const size_t size = std::min(report.size(), sizeof event.u.input2.data);
  std::memcpy(event.u.input2.data, report.data(), size);
  event.u.input2.size = static_cast<uint16_t>(size);
  send(fd_, event);
}
