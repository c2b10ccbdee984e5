"""Balance formulas of Merge Borough.

Every number in the configuration tables comes from a function in this module, so the
table generator (gen_tables.py) and the progression simulator (balance_sim.py) work from
the same curve. docs/balance.md explains the intent behind each formula.
"""

MAX_BUILD_LEVEL = 50
PLAYER_LEVELS = 60
START_COINS = 20000

# Buildings --------------------------------------------------------------------------

INCOME_BASE = 5.0        # coins per second of a level 1 building
INCOME_GROWTH = 2.25     # income factor from one building level to the next
PRICE_BASE = 100.0       # nominal price of the skill steps owned from the start
PRICE_ESCALATION = 1.25  # "PriceX": each coin purchase of a level raises its next price
MERGE_EXP_BASE = 10      # experience for merging two level 1 buildings
MERGE_EXP_GROWTH = 1.25


def round_sig(value, digits=3):
    """Rounds value to a number of significant digits; 0 and below give 0."""
    if value <= 0:
        return 0.0
    return float("%.*g" % (digits, value))


def split_big(value, digits=4):
    """Splits a plain number into (mantissa, exponent) with one exponent step = x1000."""
    if value <= 0:
        return 0.0, 0
    exp = 0
    while value >= 1000.0:
        value /= 1000.0
        exp += 1
    mant = round_sig(value, digits)
    if mant >= 1000.0:
        mant /= 1000.0
        exp += 1
    return mant, exp


GAP_KNEE = 10
BOX_LAG_BASE = 3
BOX_LAG_STEP = 8


def unlock_gap(max_lv):
    """How many levels below the highest level reached the shop stops selling for coins."""
    if max_lv <= GAP_KNEE:
        return 3
    return 4


def unlock_lv(max_lv):
    """Highest building level sold for coins once max_lv has been reached ("UnlockLv")."""
    return max(1, max_lv - unlock_gap(max_lv))


def unlock_need_lv(level):
    """Smallest highest-level-reached at which `level` is sold for coins ("UnlockNeedLv")."""
    for m in range(1, MAX_BUILD_LEVEL + 1):
        if unlock_lv(m) >= level:
            return m
    return MAX_BUILD_LEVEL


def profit_sec(level):
    """Income per second of one building of `level` (plain number)."""
    return round_sig(INCOME_BASE * INCOME_GROWTH ** (level - 1), 3)


def circle_time(level):
    """Seconds of one production cycle: short and lively at first, longer lumps later."""
    return round(3.0 + 3.0 * (level - 1) / (MAX_BUILD_LEVEL - 1), 1)


PAYBACK_BASE = 20.0      # seconds a level 1 building needs to earn back its price
PAYBACK_EARLY = 3.2      # payback factor per level up to PAYBACK_KNEE
PAYBACK_LATE = 1.097     # payback factor per level after it
PAYBACK_KNEE = 6


def payback(level):
    """Seconds of its own income that one building of `level` costs."""
    early = min(level, PAYBACK_KNEE) - 1
    late = max(0, level - PAYBACK_KNEE)
    return PAYBACK_BASE * PAYBACK_EARLY ** early * PAYBACK_LATE ** late


def price(level):
    """Base coin price of `level` before any purchase escalation (plain number)."""
    return round_sig(INCOME_BASE * INCOME_GROWTH ** (level - 1) * payback(level), 3)


def diamond_price(level):
    """Diamonds asked for the two levels above the coin levels ("DimondPrice")."""
    return int(min(500, 20 + 10 * (level - 1)))


def merge_exp(level):
    """Experience the player gets when two buildings of `level` are merged ("MergeExp")."""
    return int(round_sig(MERGE_EXP_BASE * MERGE_EXP_GROWTH ** (level - 1), 2))


# Gift boxes -------------------------------------------------------------------------

def box_level(max_lv):
    """Level of an ordinary gift box (dropped every 6 s) once max_lv has been reached."""
    if max_lv <= 3:
        return 1
    lag = BOX_LAG_BASE + max_lv // BOX_LAG_STEP
    return max(1, unlock_lv(max_lv) - lag)


def random_row(max_lv):
    """("RandomLv", "RandomWeight") of the ordinary gift-box table."""
    low = box_level(max_lv)
    if max_lv <= 3:
        return "1", "100#0"
    return "%d#%d" % (low, low + 1), "75#25"


def high_random_row(max_lv):
    """("RandomLv", "RandomWeight") of the special gift-box table (wheel, balloon, prizes)."""
    top = unlock_lv(max_lv)
    if top <= 1:
        return "1", "100#0"
    return "%d#%d" % (top - 1, top), "60#40"


def free_build_lv(max_lv):
    """Level offered free for a video in the shop ("FreeBuildLv")."""
    return unlock_lv(max_lv)


# Player levels ----------------------------------------------------------------------

LEVEL_EXP_GROWTH = 1.22  # experience needed grows by this factor per player level after 5
PLOT_LEVELS = [3, 5, 7, 9, 12, 15, 18, 21, 25]   # each of these player levels adds a plot


def max_build(player_lv):
    """Plots allowed at a player level: 6 for a new player, one more at each PLOT_LEVELS."""
    return 6 + sum(1 for lv in PLOT_LEVELS if lv <= player_lv)


def max_build_play(player_lv):
    """Citizens allowed on the road at a player level."""
    return min(20, 3 + (player_lv - 1) // 3)


def level_exp(player_lv):
    """Experience needed to go from player_lv to player_lv + 1 ("Exp")."""
    if player_lv <= 5:
        return [30, 60, 120, 200, 300][player_lv - 1]
    return int(round_sig(300 * LEVEL_EXP_GROWTH ** (player_lv - 5), 2))


# Skills -----------------------------------------------------------------------------

SKILL_VALUES = {
    1: [0, 0.1, 0.2, 0.3, 0.45, 0.6, 0.8, 1.0, 1.25, 1.5],      # income + v
    2: [0, 0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.21, 0.25, 0.3],  # price cut
    3: [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.85, 1.0],        # offline income + v
    4: [0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5],     # production speed + v
    5: [2, 3, 4, 5, 6, 7, 8, 9, 10, 12],                         # offline hours
}
SKILL_PRICE_FACTOR = {1: 1.5, 2: 1.0, 3: 1.0, 4: 2.0, 5: 0.75}
SKILL_PRICE_OFFSET = {1: 0, 2: 1, 3: 2, 4: 3, 5: 1}
SKILL_FIRST_LEVEL = 5      # building level at which step 2 of the first kind is meant to be bought
SKILL_LEVEL_STEP = 3       # building levels between two steps of one kind
SKILL_INCOME_SECONDS = 120  # a step costs about this many seconds of the income at its level


def skill_level(kind, step):
    """Building level at which step `step` (2..10) of `kind` is meant to be bought."""
    return SKILL_FIRST_LEVEL + SKILL_LEVEL_STEP * (step - 2) + SKILL_PRICE_OFFSET[kind]


def skill_price(kind, step):
    """Coin price of skill step `step` (2..10) of `kind`: a few minutes of the income of one
    building of the level at which the step is meant to be bought. Income grows 2.25-fold per
    building level, so each step costs 2.25^4 (about 26) times the one before: a step is
    always a few minutes of income away, never thousands of times the last one."""
    if step == 1:
        return PRICE_BASE
    return round_sig(profit_sec(skill_level(kind, step)) * SKILL_INCOME_SECONDS * SKILL_PRICE_FACTOR[kind], 3)
