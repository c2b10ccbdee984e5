#!/usr/bin/env python3
"""Progression simulator: plays a steady, ad-free player through the balance formulas.

The player buys with the quick-buy rule of the HUD, merges every equal pair at once, takes
every gift box, claims the merge box without a video, buys a skill step whenever it costs
at most half the coins, sells the lowest building when the grid is full and stuck, and
collects offline earnings between sessions. Prints when each building level is reached.

    python3 tools/balance_sim.py            # default schedule
    python3 tools/balance_sim.py --days 60
"""

import argparse
import random
import sys
import os

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance as B  # noqa: E402

ACTIONS_PER_SECOND = 0.6   # taps and drags a player makes per second of active play


def weighted_box(row_lv, row_w, rng):
    levels = [int(x) for x in row_lv.split("#")]
    weights = [int(x) for x in row_w.split("#")]
    if len(levels) == 1:
        return levels[0]
    r = rng.randint(1, sum(weights))
    return levels[0] if r <= weights[0] else levels[1]


class Player:
    def __init__(self, seed=1):
        self.rng = random.Random(seed)
        self.coins = float(B.START_COINS)
        self.level = 1
        self.exp = 0
        self.max_lv = 1
        self.plots = [0] * B.max_build(1)
        self.buy_count = [0] * (B.MAX_BUILD_LEVEL + 2)
        self.skill = {k: 1 for k in range(1, 6)}   # owned step per kind
        self.merges = 0
        self.reached = {1: 0.0}
        self.detail = {1: (0.0, 1, 0.0)}
        self.levels_at = {}
        self.active_time = 0.0
        self.box_timer = 0.0
        self.actions = 0.0

    # multipliers
    def income_mult(self):
        return 1 + B.SKILL_VALUES[1][self.skill[1] - 1]

    def cut(self):
        return B.SKILL_VALUES[2][self.skill[2] - 1]

    def offline_mult(self):
        return 1 + B.SKILL_VALUES[3][self.skill[3] - 1]

    def speed(self):
        return 1 + B.SKILL_VALUES[4][self.skill[4] - 1]

    def offline_hours(self):
        return B.SKILL_VALUES[5][self.skill[5] - 1]

    def income(self):
        return sum(B.profit_sec(l) for l in self.plots if l > 0)

    def unlock(self):
        return B.unlock_lv(self.max_lv)

    def price_of(self, lv):
        n = self.buy_count[lv]
        p = B.price(lv)
        if n > 0:
            p = p * B.PRICE_ESCALATION ** n * (1 - self.cut())
        return p

    def recommended(self):
        low = int(B.random_row(self.max_lv)[0].split("#")[0])
        levels = [l for l in self.plots if l > 0]
        mn = min(levels) if levels else 0
        if self.max_lv < 7:
            mn = 1
        c = max(1, min(low, mn))
        if mn < low and levels.count(mn) % 2 == 0 and levels.count(mn) >= 2:
            c = max(1, low)
        u = self.unlock()
        if c >= u:
            return c
        unit = lambda d: B.price(d) * (B.PRICE_ESCALATION ** self.buy_count[d]) / 2 ** (d - c)
        best, ans, d = unit(c), c, c
        while True:
            d += 1
            while d <= u and d < low and levels.count(d) % 2 == 0 and levels.count(d) >= 2:
                d += 1
            if d > u:
                return ans
            e = unit(d)
            if best >= e:
                best, ans = e, d

    def gain_exp(self, e):
        self.exp += e
        while self.level < B.PLAYER_LEVELS and self.exp >= B.level_exp(self.level):
            self.exp -= B.level_exp(self.level)
            old = B.max_build(self.level)
            self.level += 1
            self.levels_at[self.level] = self.active_time
            self.plots += [0] * (B.max_build(self.level) - old)

    def merge_all(self, t, budget=10**9):
        done = 0
        while done < budget:
            seen = {}
            pair = None
            for i, l in enumerate(self.plots):
                if 0 < l < B.MAX_BUILD_LEVEL:
                    if l in seen:
                        pair = (seen[l], i)
                        break
                    seen[l] = i
            if not pair:
                return done
            i, j = pair
            done += 1
            l = self.plots[i]
            self.plots[i] = 0
            self.plots[j] = l + 1
            self.merges += 1
            if self.merges % 20 == 0:
                self.coins += self.income() * 210
            if l + 1 > self.max_lv:
                self.max_lv = l + 1
                self.reached[self.max_lv] = t
                self.detail[self.max_lv] = (self.active_time, self.level,
                                            self.income() * self.income_mult())
            self.gain_exp(B.merge_exp(l))
        return done

    def free_plot(self):
        for i, l in enumerate(self.plots):
            if l == 0:
                return i
        return -1

    def buy_skills(self):
        for kind in range(1, 6):
            step = self.skill[kind] + 1
            if step > 10:
                continue
            p = B.skill_price(kind, step)
            if p <= self.coins * 0.5:
                self.coins -= p
                self.skill[kind] = step

    def active_second(self, t):
        self.active_time += 1
        self.coins += self.income() * self.income_mult() * self.speed()
        self.box_timer += 1
        if self.box_timer >= 6:
            self.box_timer = 0
            i = self.free_plot()
            if i >= 0:
                lv, w = B.random_row(self.max_lv)
                self.plots[i] = weighted_box(lv, w, self.rng)
        self.actions += ACTIONS_PER_SECOND
        self.actions -= self.merge_all(t, int(self.actions))
        self.buy_skills()
        while self.actions >= 1:
            i = self.free_plot()
            if i < 0:
                break
            lv = self.recommended()
            p = self.price_of(lv)
            if p > self.coins:
                break
            self.coins -= p
            self.buy_count[lv] += 1
            self.plots[i] = lv
            self.actions -= 1
            self.actions -= self.merge_all(t, int(self.actions))
        self.actions = min(self.actions, 2.0)
        if self.free_plot() < 0:
            levels = [l for l in self.plots if l > 0]
            if len(set(levels)) == len(levels):
                i = self.plots.index(min(levels))
                self.coins += B.price(self.plots[i])
                self.plots[i] = 0

    def offline(self, seconds):
        cap = self.offline_hours() * 3600
        e = min(seconds, cap)
        self.coins += self.income() * self.income_mult() * 0.5 * self.offline_mult() * e


def schedule(days, first_session_min, sessions, session_min):
    """Yields (start second, length seconds) of each play session."""
    yield 0, first_session_min * 60
    for day in range(days):
        for h in sessions:
            start = day * 86400 + h * 3600
            if start >= first_session_min * 60 + 600:
                yield start, session_min * 60


def run(days=45, first=60, sessions=(8, 12, 16, 20, 23), length=8, quiet=False):
    p = Player()
    last_end = 0
    for start, dur in schedule(days, first, sessions, length):
        if start > last_end:
            p.offline(start - last_end)
        for s in range(dur):
            p.active_second(start + s)
        last_end = start + dur
    if not quiet:
        print("building lv | wall clock        | active play | player lv | income/s")
        for lv in sorted(p.reached):
            t = p.reached[lv]
            active, plv, inc = p.detail[lv]
            when = "%6.1f min" % (t / 60) if t < 86400 else "day %6.2f" % (t / 86400)
            print("%11d | %-17s | %7.0f min | %9d | %.3g" % (lv, when, active / 60, plv, inc))
        print("after %d days: player level %d, skills %s, %d merges, income %.3g/s"
              % (days, p.level, p.skill, p.merges, p.income() * p.income_mult()))
    return p


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--days", type=int, default=45)
    ap.add_argument("--first", type=int, default=60, help="minutes of the first session")
    ap.add_argument("--length", type=int, default=8, help="minutes of later sessions")
    a = ap.parse_args()
    run(a.days, a.first, length=a.length)
