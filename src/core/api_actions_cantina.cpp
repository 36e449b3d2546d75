/*
 * Serves an empty table of actions, built once and returned by reference.
 */
#include "core/api_actions_table.h"
#include "core/api_service.h"

const std::vector<Api::Action> &Api::cantinaTable()
{
    static const std::vector<Action> rows;
    return rows;
}
