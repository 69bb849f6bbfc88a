/*
 * Turns the short E and A forms into an event record whose actions are numbered from 0 in list
 * order.
 */
#include "demo/script_builder.h"

namespace ondrel::demo {

teventrec Event(E head, const std::vector<A>& actions) {
    teventrec e;
    e.event = head.event;
    e.str1 = head.s1;
    e.str2 = head.s2;
    // Numbers are narrowed to 16 bits, so values outside -32768 to 32767 do not survive; 40000,
    // for example, is stored as -25536.
    e.num1 = static_cast<int16_t>(head.n1);
    e.num2 = static_cast<int16_t>(head.n2);
    std::size_t pos = 0;
    for (const A& a : actions) {
        tactionrec& r = e.actions.Edit(pos++);
        r.command = a.command;
        r.str1 = a.s1;
        r.str2 = a.s2;
        r.str3 = a.s3;
        r.str4 = a.s4;
        r.text = a.text;
        r.num1 = static_cast<int16_t>(a.n1);
        r.num2 = static_cast<int16_t>(a.n2);
        r.num3 = static_cast<int16_t>(a.n3);
        r.num4 = static_cast<int16_t>(a.n4);
    }
    return e;
}

}  // namespace ondrel::demo
