/*
 * Defines Root here because the header only forward-declares DatabaseReference, which it returns
 * by value.
 */
#include "Shared/Model/Database/RealtimeDatabase.h"

#include "Shared/Model/Database/DatabaseReference.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

DatabaseReference RealtimeDatabase::Root() { return DatabaseReference(*this); }

}  // namespace Tavorin::Tessaro::Shared::Model::Database
