#pragma once

// Preloads whole image folders through the shared-image cache and keeps a
// reference to each image, so that nothing is read from disk while a level
// runs. A level's folders depend on its stage, on the client types that come
// at that stage and on the staff looks the player owns. Folders are listed
// through the engine's file layer, so images inside main.pak preload too.
//
// The level's loading screen counts first (main thread), then the loading
// thread loads while the screen draws from the two counters.

#include "engine/graphics/SharedImage.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class TResources {
public:
    // Loads one image by its name (path without extension); may run on the loading thread.
    using ImageLoader = std::function<Kivo::SharedImageRef(const std::string& name)>;

    static TResources& GetInstance();
    // Loads through the application's shared images.
    TResources();
    explicit TResources(ImageLoader loader);
    virtual ~TResources() = default;
    TResources(const TResources&) = delete;
    TResources& operator=(const TResources&) = delete;

    void LoadImageFolder(const std::string& folder);
    int CountImageFolder(const std::string& folder);
    void LoadLevelImages();
    void CountLevelImages();
    int LoadClientImages();
    int CountClientImages();
    int LoadStaffImages();
    int CountStaffImages();
    // Releases the previous stage's client and background images.
    void DropClientAndStageImages();
    // Forgets the pictures preloaded from a folder and its sub-folders: each goes once no
    // screen holds it, and comes back from the file when a screen asks for it again (or
    // the folder is loaded again).
    void ReleaseImageFolder(const std::string& folder);
    void ClearLoadedImages();

    // The current level load, read by the loading screen while the loading thread writes.
    std::atomic<int> total{0};
    std::atomic<int> loaded{0};
    std::vector<Kivo::SharedImageRef> loadedImages;
    std::vector<std::string> loadedNames; // upper-cased path without extension, as loaded
    // The pictures that did not load (missing, empty, cut or not a picture), by
    // their folder and file name; emptied when a level's load starts, read on the
    // main thread once the loading thread is done.
    std::vector<std::string> unreadable;

private:
    // The level's client folders ("data/images/gfx/chars/clients/<type>/<letter>").
    std::vector<std::string> ClientFolders() const;
    std::vector<std::string> StaffFolders() const;
    // Walks a folder: images are counted, and loaded when load is true.
    int Walk(const std::string& folder, bool load);

    ImageLoader mLoader;
};
