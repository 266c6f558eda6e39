#include "core/program_database.h"

// The schema of the program's database. A migration, once released, never
// changes: a database that has it applied has run it as it was. A new
// version appends a migration with the next number.
const std::vector<SchemaMigration>& ProgramSchemaMigrations() {
    static const std::vector<SchemaMigration> migrations = {};
    return migrations;
}
