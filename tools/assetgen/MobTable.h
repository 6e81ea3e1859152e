#pragma once

#include <string>
#include <vector>

// How many mobs there are is the enemy table's business: one row per mob of the book (levels 1 to
// the last stage), read with the game's own CSV reader. The pictures follow from it: mob_001 ..
// mob_N for the rows and one more, mob_(N+1), the boss behind the last stage (the boss of stage s
// shows mob s + 1), each with its silhouette "b"; the book's thumbnails for the N rows.
namespace MobTable {

// The number of mobs in the book: the data rows of the table at path. Throws std::runtime_error
// when the file cannot be read, has no data rows or has a blank row.
int bookMobs(const std::string& path);

// "mob_007" for 7.
std::string pictureName(int level);

// Every mob picture name the game loads for a book of that many mobs.
std::vector<std::string> pictureNames(int bookMobs);

}  // namespace MobTable
