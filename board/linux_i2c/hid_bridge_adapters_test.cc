/*
 * Builds a small sysfs tree in a temporary directory and checks which adapters the search finds
 * there, in what order and with which serial numbers. The fixture writes adapters and HID devices
 * separately, and both must be given the same parent path, since the search takes the serial
 * number from the uevent beside the adapter's real directory.
 */
#include "board/linux_i2c/hid_bridge_adapters.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/test_support.h"

namespace {

constexpr const char* mcp2221_adapter = "MCP2221 usb-i2c bridge";

// A sysfs tree as the kernel lays it out: the adapters under
// bus/i2c/devices are links into devices/, where a bridge's adapter is a
// child of its HID device.
class HidBridgeAdapters : public testing::Test {
 protected:
  void adapter(int number, const std::string& parent, const std::string& name) {
    const std::string device = "devices/" + parent + "/i2c-" + std::to_string(number);
    sysfs.write(device + "/name", name + "\n");
    std::filesystem::create_directories(sysfs.file("bus/i2c/devices"));
    // The target is relative to the link's own directory, three levels below the root; following
    // it is what leads from the flat list to the HID device.
    std::filesystem::create_directory_symlink(
        "../../../" + device, sysfs.file("bus/i2c/devices/i2c-" + std::to_string(number)));
  }
  // serial_line brings its own newline; an empty one leaves HID_UNIQ out altogether.
  void hid_device(const std::string& path, const std::string& serial_line) {
    sysfs.write("devices/" + path + "/uevent",
                "DRIVER=mcp2221\nHID_ID=0003:000004D8:000000DD\nHID_NAME=Microchip MCP2221\n" +
                    serial_line + "MODALIAS=hid:b0003g0001v000004D8p000000DD\n");
  }
  std::vector<bridge_candidate> found() const {
    return hid_bridge_adapters(sysfs.path(), "/dev", mcp2221_adapter);
  }

  temp_directory sysfs;
};

TEST_F(HidBridgeAdapters, TheBridgesAdaptersWithTheirHidSerialNumbers) {
  const std::string usb = "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/";
  // The adapters are made in the order 12, 7, 9 and expected as 7, 9, 12; sorting by name would
  // put i2c-12 first.
  hid_device(usb + "0003:04D8:00DD.0004", "HID_UNIQ=KIT0002\n");
  adapter(12, usb + "0003:04D8:00DD.0004", mcp2221_adapter);
  hid_device(usb + "0003:04D8:00DD.0001", "HID_UNIQ=KIT0001\n");
  adapter(7, usb + "0003:04D8:00DD.0001", mcp2221_adapter);
  hid_device(usb + "0003:04D8:00DD.0002", "HID_UNIQ=\n");
  adapter(9, usb + "0003:04D8:00DD.0002", mcp2221_adapter);
  // Another adapter, and a part on a bridge's bus.
  adapter(0, "pci0000:00/0000:00:1f.4", "SMBus I801 adapter at efa0");
  // The part's name lacks the i2c- prefix, so it yields no bus number and is skipped.
  sysfs.write("devices/" + usb + "0003:04D8:00DD.0001/i2c-7/7-0050/name", "24c02\n");
  std::filesystem::create_directory_symlink(
      "../../../devices/" + usb + "0003:04D8:00DD.0001/i2c-7/7-0050",
      sysfs.file("bus/i2c/devices/7-0050"));
  const std::vector<bridge_candidate> bridges = found();
  ASSERT_EQ(bridges.size(), 3u);
  EXPECT_EQ(bridges[0].path, "/dev/i2c-7");
  EXPECT_EQ(bridges[0].serial, "KIT0001");
  EXPECT_EQ(bridges[1].path, "/dev/i2c-9");
  EXPECT_EQ(bridges[1].serial, "");
  EXPECT_EQ(bridges[2].path, "/dev/i2c-12");
  EXPECT_EQ(bridges[2].serial, "KIT0002");
}

TEST_F(HidBridgeAdapters, NoneWithoutTheDriversAdapters) {
  EXPECT_TRUE(found().empty());  // no bus/i2c at all: i2c-core not loaded
  // Now the directory exists, but the adapter's name does not match.
  adapter(0, "pci0000:00/0000:00:1f.4", "SMBus I801 adapter at efa0");
  EXPECT_TRUE(found().empty());
}

// A link that leads nowhere (an adapter going away meanwhile) is passed by.
TEST_F(HidBridgeAdapters, AnAdapterGoneMeanwhileIsLeftOut) {
  hid_device("usb/0003:04D8:00DD.0001", "");
  adapter(3, "usb/0003:04D8:00DD.0001", mcp2221_adapter);
  // A name read through the dangling link comes back empty and does not match the driver's, so
  // i2c-4 drops out before its path is resolved.
  std::filesystem::create_directory_symlink("../../../devices/gone/i2c-4",
                                            sysfs.file("bus/i2c/devices/i2c-4"));
  const std::vector<bridge_candidate> bridges = found();
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].path, "/dev/i2c-3");
}

}  // namespace
