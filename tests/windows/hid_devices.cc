// The HID devices Windows (or Wine) sees, one line each: "VVVV:PPPP SERIAL"
// (serial "-" when it reports none), and for an MCP2221 (04D8:00DD) the
// chip's firmware revision from one status exchange, "status A6 1.2", or
// "status failed". The kernel stage's check that Wine reaches a simulated
// bridge before the board library does.
#include <windows.h>
// After windows.h, which they need; MinGW-w64's hidsdi.h declares C names
// without saying so.
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr USHORT mcp2221_vendor = 0x04D8;
constexpr USHORT mcp2221_product = 0x00DD;
constexpr DWORD report_bytes = 65;  // report ID 0, then the 64-byte report

std::string narrow(const wchar_t* text) {
  std::string out;
  for (; *text != 0; ++text) {
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

// One status command and its reply, with a second's patience.
std::string status_of(HANDLE device) {
  std::array<unsigned char, report_bytes> report{};
  report[1] = 0x10;
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD moved = 0;
  bool ok = (WriteFile(device, report.data(), report_bytes, nullptr, &overlapped) ||
             GetLastError() == ERROR_IO_PENDING) &&
            GetOverlappedResult(device, &overlapped, &moved, TRUE) && moved == report_bytes;
  if (ok) {
    ResetEvent(overlapped.hEvent);
    report.fill(0);
    ok = ReadFile(device, report.data(), report_bytes, nullptr, &overlapped) ||
         GetLastError() == ERROR_IO_PENDING;
    if (ok && WaitForSingleObject(overlapped.hEvent, 1000) != WAIT_OBJECT_0) {
      CancelIo(device);
      ok = false;
    }
    ok = ok && GetOverlappedResult(device, &overlapped, &moved, TRUE) && report[1] == 0x10;
  }
  CloseHandle(overlapped.hEvent);
  if (!ok) {
    return "status failed";
  }
  std::string revision = "status ";
  revision += static_cast<char>(report[47]);
  revision += static_cast<char>(report[48]);
  revision += ' ';
  revision += static_cast<char>(report[49]);
  revision += '.';
  revision += static_cast<char>(report[50]);
  return revision;
}

void list(const std::wstring& path) {
  const HANDLE device =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (device == INVALID_HANDLE_VALUE) {
    return;
  }
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  std::array<wchar_t, 128> serial{};
  if (HidD_GetAttributes(device, &attributes)) {
    const bool has_serial = HidD_GetSerialNumberString(
        device, serial.data(), static_cast<ULONG>(serial.size() * sizeof(wchar_t)));
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04x:%04x ", attributes.VendorID, attributes.ProductID);
    std::string line = ids;
    line += has_serial && serial[0] != 0 ? narrow(serial.data()) : "-";
    if (attributes.VendorID == mcp2221_vendor && attributes.ProductID == mcp2221_product) {
      line += ' ' + status_of(device);
    }
    std::printf("%s\n", line.c_str());
  }
  CloseHandle(device);
}

}  // namespace

int main() {
  GUID hid_class;
  HidD_GetHidGuid(&hid_class);
  const HDEVINFO devices =
      SetupDiGetClassDevsW(&hid_class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (devices == INVALID_HANDLE_VALUE) {
    return 1;
  }
  SP_DEVICE_INTERFACE_DATA interface {};
  interface.cbSize = sizeof interface;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(devices, nullptr, &hid_class, i, &interface); ++i) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(devices, &interface, nullptr, 0, &size, nullptr);
    std::vector<unsigned char> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (SetupDiGetDeviceInterfaceDetailW(devices, &interface, detail, size, nullptr, nullptr)) {
      list(detail->DevicePath);
    }
  }
  SetupDiDestroyDeviceInfoList(devices);
  return 0;
}
