/*
 * Test double for KeyboardLayoutSink that logs the name of every call, in order, in calls and
 * keeps the latest arguments of each, so tests can check both the sequence the loader uses and the
 * state it leaves.
 */
#pragma once

#include "vantordriver/layout/KeyboardLayoutSink.h"

#include <string>
#include <vector>

// Keeps what the loader told the keyboard control, as the control would show it.
class RecordingSink : public KeyboardLayoutSink {
public:
    // One added key, holding the arguments of its AddKeyItem call.
    struct Item {
        std::string name;
        std::string description;
        uint32_t keyValue = 0;
        LayoutRect rect;
    };

    void ClearItem() override
    {
        calls.push_back("ClearItem");
        // Clearing drops the collected keys but leaves the call log and every other field as it
        // was.
        items.clear();
    }
    void SetRect(const LayoutRect& r) override
    {
        calls.push_back("SetRect");
        rect = r;
    }
    void SetKBBackColor(uint32_t colour, const LayoutRect& r) override
    {
        calls.push_back("SetKBBackColor");
        backColour = colour;
        backRect = r;
    }
    void SetKeyboardImage(const std::string& path) override
    {
        calls.push_back("SetKeyboardImage");
        image = path;
    }
    void SetKeyPosition(int x, int y) override
    {
        calls.push_back("SetKeyPosition");
        keyX = x;
        keyY = y;
    }
    void AddKeyItem(const std::string& name, const std::string& description, uint32_t keyValue,
                    const LayoutRect& r) override
    {
        calls.push_back("AddKeyItem");
        items.push_back({name, description, keyValue, r});
    }

    std::vector<std::string> calls;
    LayoutRect rect;
    uint32_t backColour = 0;
    LayoutRect backRect;
    std::string image;
    int keyX = 0;
    int keyY = 0;
    std::vector<Item> items;
};
