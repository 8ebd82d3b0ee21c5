// The texture table: capacity, loading from image files, "IMAGE" resources and blank render-target
// textures, the colour key with its top-left-pixel rule, texture jobs (optionally on a thread of
// their own), unloading, and the re-creation of entries after a device reset.
#include <new>
#include <thread>

#include "library/renderer/DirectXDraw9.h"
#include "platform/base/Text.h"
#include "platform/image/Image.h"
#include "platform/resources/Resources.h"

namespace dev = platform::device;

namespace {

using DeviceLock = std::lock_guard<std::mutex>;

constexpr ArgbColor kTopLeftKey = 0x00FFFFFFu;
constexpr unsigned kFilterNone = 1;    // D3DX_FILTER_NONE
constexpr unsigned kFilterLinear = 3;  // D3DX_FILTER_LINEAR

enum JobKind { kFileJob, kResourceJob, kBlankJob };

// The job record of one load; the job frees it.
struct TextureJob {
    DirectXDraw9* renderer;
    TextureNumber number;
    int threaded;
    const unsigned char* data;
    size_t size;
};

// Releases every platform object of an entry and forgets its source.
void EmptyEntry(TextureRecord& e) {
    e.texture.reset();
    e.DropLockedCopy();
    e.depth.reset();
    e.backup.reset();
    e.hasSource = false;
    e.source.clear();
}

// The record of a fresh load, before its job runs.
void FillRecord(TextureRecord& e, unsigned width, unsigned height) {
    e.loaded.store(0, std::memory_order_relaxed);
    e.width = width;
    e.height = height;
    e.mipLevels = 1;
    e.usage = dev::D3DUSAGE_RENDERTARGET;
    e.format = dev::D3DFMT_A8R8G8B8;
    e.pool = dev::D3DPOOL_DEFAULT;
    e.filter = kFilterNone;
    e.mipFilter = kFilterLinear;
    for (ArgbColor& c : e.corners) c = 0xFFFFFFFFu;
}

}  // namespace

TextureRecord* DirectXDraw9::TextureEntry(TextureNumber n) {
    if (!textures_ || static_cast<unsigned>(n) >= textureTableSize_) return nullptr;
    return &textures_[static_cast<unsigned>(n)];
}

int DirectXDraw9::GetTextureState(TextureNumber n) {
    unsigned size = textures_ ? textureTableSize_ : textureCapacity_;
    if (static_cast<unsigned>(n) >= size) return 2;
    TextureRecord* e = TextureEntry(n);
    return e && e->loaded.load(std::memory_order_acquire) ? 1 : 0;
}

void DirectXDraw9::WaitForTextureJobs(TextureNumber n) {
    if (n < 0) {
        while (jobsRunning_.load(std::memory_order_acquire) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    TextureRecord* e = TextureEntry(n);
    while (e && e->jobRunning.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The platform work of a load: decode, the top-left-pixel rule, the texture with its colour key.
// The loaded flag is stored last, with release ordering, so a reader that sees it sees the rest.
int DirectXDraw9::RunTextureJob(TextureNumber n, const unsigned char* data, size_t size, int kind) {
    TextureRecord& e = textures_[static_cast<unsigned>(n)];
    platform::image::Image image;
    bool decoded = false;
    if (kind == kFileJob) decoded = platform::image::DecodeFile(platform::base::SystemPathToUtf8(e.source), &image);
    else if (kind == kResourceJob) decoded = platform::image::DecodeMemory(data, size, &image);

    int r = 0;
    std::shared_ptr<dev::Texture> texture;
    {
        DeviceLock lock(deviceMutex_);
        if (kind != kBlankJob && e.colorKey == kTopLeftKey) {
            std::shared_ptr<dev::DeviceSurface> pixel;
            if (!device_ || device_->CreateOffscreenPlainSurface(1, 1, dev::D3DFMT_A8R8G8B8, dev::D3DPOOL_DEFAULT,
                                                                 &pixel) != dev::D3D_OK) {
                r = 2;
            } else if (!decoded || image.pixels.empty()) {
                r = 3;
            } else {
                pixel->Pixels().SetPixel(0, 0, image.pixels[0]);
                dev::LockedRect lr;
                if (pixel->LockRect(&lr, nullptr, dev::D3DLOCK_READONLY) != dev::D3D_OK) {
                    r = 4;
                } else {
                    e.colorKey = *static_cast<const uint32_t*>(lr.pBits);
                    pixel->UnlockRect();
                }
            }
        }
        if (device_ && (kind == kBlankJob || decoded))
            device_->CreateTexture(e.width, e.height, e.mipLevels, e.usage, e.format, e.pool, &texture);
    }
    if (!texture) {
        e.texture.reset();
        return 5;
    }
    if (kind != kBlankJob) {
        // The image at the texture's size (the recorded size is the image's own), the key's pixels
        // made transparent black.
        platform::raster::Surface& px = texture->Level0().Pixels();
        unsigned w = std::min(e.width, image.width), h = std::min(e.height, image.height);
        ArgbColor key = e.colorKey;
        for (unsigned y = 0; y < h; ++y) {
            const uint32_t* src = image.pixels.data() + static_cast<size_t>(y) * image.width;
            uint32_t* dst = px.Row(static_cast<int>(y));
            for (unsigned x = 0; x < w; ++x) dst[x] = key != 0 && src[x] == key ? 0u : src[x];
        }
    }
    e.texture = std::move(texture);
    e.locked = 0;
    e.loaded.store(1, std::memory_order_release);
    return r;
}

namespace {

// Starts the job on a thread of its own (result 0) or runs it here (its result). A thread that
// cannot be started counts as a job record that cannot be made.
int StartJob(DirectXDraw9* self, TextureRecord& e, TextureJob* job, int kind, std::atomic<int>& running,
             int (*run)(DirectXDraw9*, TextureJob*, int)) {
    if (!job->threaded) return run(self, job, kind);
    e.jobRunning.store(1, std::memory_order_relaxed);
    running.fetch_add(1, std::memory_order_acq_rel);
    try {
        std::thread([self, job, kind, &e, &running, run] {
            run(self, job, kind);
            e.jobRunning.store(0, std::memory_order_release);
            running.fetch_sub(1, std::memory_order_acq_rel);  // last: the renderer may go after this
        }).detach();
    } catch (const std::system_error&) {
        e.jobRunning.store(0, std::memory_order_relaxed);
        running.fetch_sub(1, std::memory_order_acq_rel);
        delete job;
        return -1;
    }
    return 0;
}

}  // namespace

struct TextureJobRunner {
    static int Run(DirectXDraw9* self, TextureJob* job, int kind) {
        TextureNumber n = job->number;
        const unsigned char* data = job->data;
        size_t size = job->size;
        delete job;
        try {
            return self->RunTextureJob(n, data, size, kind);
        } catch (const std::bad_alloc&) {
            return 5;  // no memory for the pixels: the entry stays empty
        }
    }
};

int DirectXDraw9::LoadTextureFile(TextureNumber n, const char* path, ArgbColor key, int threaded) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    if (!path) return 2;
    platform::image::Info info;
    if (!platform::image::ReadInfoFromFile(platform::base::SystemPathToUtf8(path), &info)) return 3;
    WaitForTextureJobs(n);
    std::string source(path);
    EmptyEntry(*e);
    FillRecord(*e, info.width, info.height);
    e->changed = 0;
    e->module = nullptr;
    e->fromResource = 0;
    e->hasSource = true;
    e->source = std::move(source);
    e->colorKey = key;
    auto* job = new (std::nothrow) TextureJob{this, n, threaded, nullptr, 0};
    if (!job) return 4;
    int r = StartJob(this, *e, job, kFileJob, jobsRunning_, &TextureJobRunner::Run);
    return r < 0 ? 4 : r;
}

int DirectXDraw9::LoadTextureResource(TextureNumber n, HMODULE module, const char* name, ArgbColor key, int threaded) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    if (!name) return 2;
    platform::resources::Resource res;
    platform::image::Info info;
    if (!platform::resources::Find("IMAGE", name, &res) ||
        !platform::image::ReadInfoFromMemory(res.data, res.size, &info))
        return 3;
    WaitForTextureJobs(n);
    std::string source(name);
    EmptyEntry(*e);
    FillRecord(*e, info.width, info.height);
    e->module = module;
    e->fromResource = 1;
    e->hasSource = true;
    e->source = std::move(source);
    e->colorKey = key;
    auto* job = new (std::nothrow) TextureJob{this, n, threaded, res.data, res.size};
    if (!job) return 4;
    int r = StartJob(this, *e, job, kResourceJob, jobsRunning_, &TextureJobRunner::Run);
    return r < 0 ? 4 : r;
}

int DirectXDraw9::CreateBlankTexture(TextureNumber n, int width, int height, int threaded) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    if (width == 0 || height == 0) return 2;
    WaitForTextureJobs(n);
    EmptyEntry(*e);
    FillRecord(*e, static_cast<unsigned>(width), static_cast<unsigned>(height));
    e->module = nullptr;
    e->fromResource = 0;
    auto* job = new (std::nothrow) TextureJob{this, n, threaded, nullptr, 0};
    if (!job) return 3;
    int r = StartJob(this, *e, job, kBlankJob, jobsRunning_, &TextureJobRunner::Run);
    return r < 0 ? 3 : r;
}

// Steps 2, 4, 5 and 6 of the entry's load, from what the entry recorded, not threaded. Any failure
// leaves the entry empty. An entry loaded from a resource is found by its name alone: the program
// is the only module.
void DirectXDraw9::RecreateTexture(TextureNumber n) {
    TextureRecord& e = textures_[static_cast<unsigned>(n)];
    e.loaded.store(0, std::memory_order_relaxed);
    e.texture.reset();
    e.level0.reset();
    int kind = kBlankJob;
    platform::resources::Resource res;
    platform::image::Info info{e.width, e.height};
    if (e.hasSource && (e.fromResource || e.module)) {
        if (!platform::resources::Find("IMAGE", e.source.c_str(), &res) ||
            !platform::image::ReadInfoFromMemory(res.data, res.size, &info))
            return;
        kind = kResourceJob;
    } else if (e.hasSource) {
        if (!platform::image::ReadInfoFromFile(platform::base::SystemPathToUtf8(e.source), &info)) return;
        kind = kFileJob;
    }
    FillRecord(e, info.width, info.height);
    RunTextureJob(n, res.data, res.size, kind);
}

int DirectXDraw9::UnloadTexture(TextureNumber n) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    WaitForTextureJobs(n);
    if (!e->loaded.load(std::memory_order_acquire)) return 1;
    e->loaded.store(0, std::memory_order_relaxed);
    e->locked = 0;
    EmptyEntry(*e);
    return 0;
}

int DirectXDraw9::UnloadAllTextures() {
    int count = 0;
    for (unsigned i = 0; i < textureTableSize_; ++i)
        if (UnloadTexture(static_cast<TextureNumber>(i)) == 0) ++count;
    return count;
}

int DirectXDraw9::NextPowerOfTwo(int n) {
    if (n <= 2) return 2;
    if (n > 8192) return n;
    int p = 2;
    while (p < n) p *= 2;
    return p;
}
