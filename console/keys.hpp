#pragma once
// How a key read from the console compares with the letters of a page or command set.

// A key as the pages and the command step compare it with their sets: a to z become A to Z,
// whatever the locale; every other key stays as it is.
constexpr char upper_case_key(char key) {
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}
