// The 640x480 256-colour display mode.
#pragma once

class gDrawPort;

void OpenSvgaScreen(gDrawPort& port);
void CloseSvgaScreen();
