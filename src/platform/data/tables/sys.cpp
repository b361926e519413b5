/*
 * Turns the field and key lists of the header into the definitions of eight tables, and gathers
 * those definitions into one list.
 */
#include "platform/data/tables/sys.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(Systems, SYS, VLT_SYSTEMS_FIELDS, VLT_SYSTEMS_KEYS)
VLT_TABLE_DEFINE(USERFILE, USR, VLT_USERFILE_FIELDS, VLT_USERFILE_KEYS)
VLT_TABLE_DEFINE(USERLOG, USL, VLT_USERLOG_FIELDS, VLT_USERLOG_KEYS)
VLT_TABLE_DEFINE(UserDef, USD, VLT_USERDEF_FIELDS, VLT_USERDEF_KEYS)
VLT_TABLE_DEFINE(DropList, DPL, VLT_DROPLIST_FIELDS, VLT_DROPLIST_KEYS)
VLT_TABLE_DEFINE(Notes, NOTE, VLT_NOTES_FIELDS, VLT_NOTES_KEYS)
VLT_TABLE_DEFINE(Images, IMG, VLT_IMAGES_FIELDS, VLT_IMAGES_KEYS)
VLT_TABLE_DEFINE(NetUser, NU, VLT_NETUSER_FIELDS, VLT_NETUSER_KEYS)

const std::vector<const vlt::data::TableDef*>& sysTables() {
  // Built on the first call and shared by later ones; a table defined above stays out of the list
  // until it is added here.
  static const std::vector<const vlt::data::TableDef*> tables{
      &SystemsTable::def(),  &USERFILETable::def(), &USERLOGTable::def(), &UserDefTable::def(),
      &DropListTable::def(), &NotesTable::def(),    &ImagesTable::def(),  &NetUserTable::def(),
  };
  return tables;
}

}  // namespace vlt::tables
