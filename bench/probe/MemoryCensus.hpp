#pragma once
// What a process holds, read from outside the code that holds it: its resident memory by
// what maps it (/proc/self/smaps), what the current GL context keeps (every texture,
// renderbuffer and buffer by its size and format) and the sound clips' samples. Taken
// once, after the frames; nothing here runs in a frame.
#include <string>
#include <vector>

namespace rh::bench {

struct MemoryFigure {
    std::string name;  // a key: letters, digits and underscores
    double value;      // bytes, or a count for names ending in "_count"
};

// Resident memory: "rss", "rss_peak", and by mapping "mesa_driver", "llvm", "program",
// "other_libraries", "shared_images" (the window's pictures shared with the X server),
// "anonymous" (heap, stacks and what the driver allocates, GL storage included), and
// "malloc_in_use": what the program and its libraries hold through malloc now.
std::vector<MemoryFigure> resident_memory();

// The current context's storage: "text_textures" (one-channel coverage: the text labels),
// "other_textures", "renderbuffers", "buffers" (the models' and the interface's vertices),
// each with its "_count".
std::vector<MemoryFigure> gl_storage();

// The samples of the named sound clips: "audio_clips" and "audio_clips_count".
std::vector<MemoryFigure> clip_storage(const std::vector<std::string>& clip_names);

}  // namespace rh::bench
