#pragma once

// What the tables answer the interior offer: the first table previews the next
// interior level's tables. The devices implement it; the level forwards to it.
class TablePreview {
public:
    virtual ~TablePreview() = default;
    virtual void StartPreview() = 0;
    // Only while the preview shows.
    virtual void EndPreview() = 0;
};
