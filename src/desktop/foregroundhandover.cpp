#include "foregroundhandover.h"

namespace kirvano {

void allowBoardToComeForward()
{
}

} // namespace kirvano
