// The window figures' running application, ended before the program's own exit.
#pragma once

void ReleaseWindowScene();
