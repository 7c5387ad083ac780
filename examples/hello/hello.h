// hello: a menu bar with one pull-down and a message box.
#pragma once

// Runs until the user chooses File / Exit. The host must already be bound.
int RunHello();
