#include "app/demo_home.h"

FileResult CreateDemoHome(const QString&) {
    return FileResult::failure(QStringLiteral("the demo portfolio is not available yet"));
}
