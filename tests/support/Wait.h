#pragma once
// Waiting for the event loop to bring something about. Qt's QTRY_ macros return quietly on a
// timeout under GoogleTest, so tests wait with this and assert afterwards.

#include <QTest>

namespace vt::test {

// Runs the event loop until `done` holds or `milliseconds` pass; returns whether it holds.
template <class Condition>
bool waitUntil(Condition done, int milliseconds = 2000)
{
    for (int waited = 0; !done() && waited < milliseconds; waited += 10)
        QTest::qWait(10);
    return done();
}

} // namespace vt::test
