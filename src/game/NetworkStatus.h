#pragma once

// Whether the client holds a live server connection. The offline pages ask
// here so that a game ending while logged in leads to the online result page.
bool networkConnected();
