#include "FileIOManagementPub.h"

FileIOManagementPub::~FileIOManagementPub() = default;
