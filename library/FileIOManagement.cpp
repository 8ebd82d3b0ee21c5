#include "FileIOManagement.h"

FileIOManagement::FileIOManagement() = default;
FileIOManagement::~FileIOManagement() = default;
