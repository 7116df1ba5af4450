/*
 * Decides which image a run writes and which keyboard ids go with it. The ids come from the
 * embedded image when the program carries one, else from FlashdeskSettings' defaults, and they
 * stay those even when --hex supplies the image. The image itself is refused when it is empty, or
 * when it carries the sample signature while the active HID backend is not the virtual one.
 */
#include "flashdesk/ImageChoice.h"

#include "flashdesk/EmbeddedImage.h"
#include "flashdesk/FlashdeskSettings.h"
#include "flashdesk/HexImage.h"
#include "flashdesk/SampleImage.h"
#include "platform/core/MessageBox.h"
#include "platform/hid/BackendSelection.h"

namespace Flashdesk {

std::optional<ImageToFlash> ChooseImage(const FlashdeskOptions& options)
{
    const std::optional<EmbeddedImage> embedded = ReadEmbeddedImage();
    // Without an image of its own the tool still knows the keyboard's ids from the
    // settings' defaults.
    const FlashdeskSettings defaults;
    ImageToFlash chosen { {}, embedded ? embedded->vendorId : defaults.vendorId,
        embedded ? embedded->productId : defaults.productId };
    if (!options.hexFile.empty()) {
        HexImage loaded = LoadHexFile(options.hexFile);
        // LoadHexFile has already shown its own message for a file it could not open or that
        // passed the address limit, so nothing more is shown here.
        if (loaded.result != HexResult::Loaded)
            return std::nullopt;
        chosen.image = std::move(loaded.image);
    } else if (embedded) {
        chosen.image = embedded->image;
    } else {
        Platform::ShowMessageBox("Error", "this program carries no firmware image; give one with --hex FILE");
        return std::nullopt;
    }
    if (chosen.image.empty()) {
        Platform::ShowMessageBox("Error", "the firmware image is empty");
        return std::nullopt;
    }
    // The sample check runs on any image, so a --hex file carrying the signature is refused on
    // real devices too.
    if (IsSampleImage(chosen.image) && Platform::Hid::ActiveBackendKind() != Platform::Hid::BackendKind::Virtual) {
        Platform::ShowMessageBox("Error", "the built-in image is a sample for emulated boot loaders (--demo) and is "
                                          "never written into a real keyboard; give a firmware file with --hex FILE");
        return std::nullopt;
    }
    return chosen;
}

} // namespace Flashdesk
