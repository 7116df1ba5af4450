/*
 * Reads a text fixture of hex words from the HID_DESCRIPTOR_FIXTURES directory into bytes,
 * skipping everything after '#' on each line; a missing file records a failure and yields an empty
 * vector.
 */
#include "tests/hid/DescriptorFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::vector<uint8_t> LoadDescriptor(const std::string& name)
{
    std::ifstream file(std::string(HID_DESCRIPTOR_FIXTURES) + name + ".txt");
    EXPECT_TRUE(file.good()) << "missing fixture " << name;
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word)
            bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}
