/*
 * Each board command walks the stations from 1 to 32 and leaves the work to Station's reset or
 * catchUp; the board is busy while any station is out of Ready.
 */
#include "board.h"

#include <algorithm>

namespace kirvano {

void Board::stopAll()
{
    for (auto &s : m_stations)
        s->reset();
}

void Board::clearCalls()
{
    for (auto &s : m_stations) {
        if (s->phase() == Station::Phase::Expired)
            s->reset();
    }
}

void Board::catchUp()
{
    for (auto &s : m_stations)
        s->catchUp();
}

bool Board::isBusy() const
{
    return std::any_of(m_stations.begin(), m_stations.end(),
                       [](const auto &s) { return s->phase() != Station::Phase::Ready; });
}

} // namespace kirvano
