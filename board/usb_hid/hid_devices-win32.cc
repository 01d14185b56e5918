#include <windows.h>

// After windows.h, which they need; NTSTATUS, which hid.dll's calls return,
// from winternl.h. MinGW-w64's hidsdi.h declares C functions without saying
// so to C++.
#include <setupapi.h>
#include <winternl.h>
extern "C" {
#include <hidsdi.h>
}

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "board/usb_hid/hid_devices.h"
#include "files/error_text.h"
#include "files/owned_handle.h"
#include "files/windows_api.h"

namespace {

// A handle of CreateFileW's, owned: nothing open where it failed.
owned_handle owned(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? owned_handle(file_failure{last_errno(), {}})
                                        : owned_handle(handle);
}

// The device interface paths of the present HID interfaces.
std::vector<std::wstring> hid_interface_paths() {
  GUID hid_class;
  HidD_GetHidGuid(&hid_class);
  const HDEVINFO devices =
      SetupDiGetClassDevsW(&hid_class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  std::vector<std::wstring> paths;
  if (devices == INVALID_HANDLE_VALUE) {
    return paths;
  }
  SP_DEVICE_INTERFACE_DATA interface {};
  interface.cbSize = sizeof interface;
  for (DWORD index = 0;
       SetupDiEnumDeviceInterfaces(devices, nullptr, &hid_class, index, &interface) != FALSE;
       ++index) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(devices, &interface, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
      continue;
    }
    // The detail's path runs past its struct: a buffer of the size asked for.
    std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (SetupDiGetDeviceInterfaceDetailW(devices, &interface, detail, size, nullptr, nullptr) !=
        FALSE) {
      paths.emplace_back(detail->DevicePath);
    }
  }
  SetupDiDestroyDeviceInfoList(devices);
  return paths;
}

// One overlapped read or write of a report and its event, on the heap: when
// a cancelled one never ends, the system may still write into it, and it is
// left alone.
struct pending_report {
  OVERLAPPED overlapped{};
  std::vector<uint8_t> bytes;
};

class hid_device final : public hid_report_exchange {
 public:
  hid_device(owned_handle file, size_t output_size, size_t input_size)
      : file_(std::move(file)), output_size_(output_size), input_size_(input_size) {}

  bool exchange(std::span<const uint8_t> report, std::span<uint8_t> reply) override {
    if (gone_) {
      return false;
    }
    // Byte 0 is the report ID, 0 for a device without IDs.
    std::vector<uint8_t> out(output_size_, 0);
    std::copy_n(report.begin(), std::min(report.size(), output_size_ - 1), out.begin() + 1);
    std::vector<uint8_t> in(input_size_, 0);
    if (!carry(true, out) || !carry(false, in)) {
      gone_ = true;
      return false;
    }
    std::fill(reply.begin(), reply.end(), uint8_t{0});
    std::copy_n(in.begin() + 1, std::min(reply.size(), input_size_ - 1), reply.begin());
    return true;
  }

 private:
  // One report out or in, within hid_report_timeout; false when it fails or
  // does not end in time, and is cancelled.
  bool carry(bool out, std::vector<uint8_t>& bytes) {
    auto io = std::make_unique<pending_report>();
    io->bytes = bytes;
    io->overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (io->overlapped.hEvent == nullptr) {
      return false;
    }
    const auto size = static_cast<DWORD>(io->bytes.size());
    const BOOL started =
        out ? WriteFile(file_.native(), io->bytes.data(), size, nullptr, &io->overlapped)
            : ReadFile(file_.native(), io->bytes.data(), size, nullptr, &io->overlapped);
    if (started == FALSE && GetLastError() != ERROR_IO_PENDING) {
      CloseHandle(io->overlapped.hEvent);
      return false;
    }
    const auto timeout = static_cast<DWORD>(hid_report_timeout.count());
    if (WaitForSingleObject(io->overlapped.hEvent, timeout) != WAIT_OBJECT_0) {
      CancelIo(file_.native());
      if (WaitForSingleObject(io->overlapped.hEvent, timeout) != WAIT_OBJECT_0) {
        static_cast<void>(io.release());  // still the system's: never freed
        return false;
      }
    }
    DWORD done = 0;
    const bool carried =
        GetOverlappedResult(file_.native(), &io->overlapped, &done, FALSE) != FALSE && done == size;
    CloseHandle(io->overlapped.hEvent);
    if (carried && !out) {
      bytes = io->bytes;
    }
    return carried;
  }

  owned_handle file_;
  size_t output_size_;
  size_t input_size_;
  bool gone_ = false;
};

}  // namespace

std::vector<bridge_candidate> attached_hid_devices(uint16_t vendor, uint16_t product) {
  std::vector<bridge_candidate> attached;
  for (const std::wstring& path : hid_interface_paths()) {
    // No access asked: the attributes of a device another program holds
    // can be read all the same.
    const owned_handle device = owned(CreateFileW(
        path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    if (!device.is_open() || HidD_GetAttributes(device.native(), &attributes) == FALSE ||
        attributes.VendorID != vendor || attributes.ProductID != product) {
      continue;
    }
    // At most 126 characters and the closing zero, as USB string descriptors.
    wchar_t serial[127] = {};
    if (HidD_GetSerialNumberString(device.native(), serial, sizeof serial - sizeof serial[0]) ==
        FALSE) {
      serial[0] = L'\0';
    }
    attached.push_back({utf8_text(path), utf8_text(serial)});
  }
  // SetupAPI promises no order: the lines that list them keep one.
  std::sort(attached.begin(), attached.end(), [](const auto& a, const auto& b) {
    return std::tie(a.serial, a.path) < std::tie(b.serial, b.path);
  });
  return attached;
}

board_outcome open_hid_device(const std::string& path, const std::string& name,
                              std::unique_ptr<hid_report_exchange>& device) {
  owned_handle file = owned(CreateFileW(wide_text(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OVERLAPPED, nullptr));
  if (!file.is_open()) {
    return board_failure::told(name, "cannot open", error_text(file.failure().error));
  }
  // The report sizes, the report-ID byte included (65 for a 64-byte report).
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  HIDP_CAPS caps{};
  const bool described = HidD_GetPreparsedData(file.native(), &preparsed) != FALSE &&
                         HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
  if (preparsed != nullptr) {
    HidD_FreePreparsedData(preparsed);
  }
  if (!described || caps.OutputReportByteLength < 2 || caps.InputReportByteLength < 2) {
    return board_failure::told(name, "cannot open", "not a device of HID reports");
  }
  // Reports a run before this one left are not this run's answers.
  HidD_FlushQueue(file.native());
  device = std::make_unique<hid_device>(std::move(file), caps.OutputReportByteLength,
                                        caps.InputReportByteLength);
  return std::nullopt;
}
