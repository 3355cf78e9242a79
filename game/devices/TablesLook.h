#pragma once

// The tables' look as the interior raises it: the first table's level (0 plain, 1 raised)
// and the stage pictures of every table and chair. The tables manager implements it;
// the interior reaches it through the level's tables part.
class TablesLook {
public:
    virtual ~TablesLook() = default;
    virtual int GetTablesLevel() = 0;
    virtual void SetTablesLevel(int level) = 0;
    // Reloads every table and chair in the look of the tables level, or the raised one while previewing.
    virtual void LoadStageImages(bool preview) = 0;
};
