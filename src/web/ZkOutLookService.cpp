#include "web/ZkOutLookService.h"

ZkOutLookService* ZkOutLookService::getInstance()
{
    static ZkOutLookService service;
    return &service;
}

void ZkOutLookService::loadWeb()
{
    // No hidden page to load yet.
}
