"""The shared leaderboard end to end: Redis primary and replica, three Sentinels, two service
instances and nginx on loopback (server/tests/cluster.py). Usage: scores_test.py BUILD_DIR."""

import gzip
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cluster import Cluster, redis_cli, wait_until  # noqa: E402

BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build")
BOARD = "/api/boards/TotalEarned"
# A low ceiling on earning, so that "more than a town can earn" is reachable in a test: the
# table's own ceiling (far above int64 after a few ms of the best town) is checked in C++.
PER_SECOND = 1000


class Board(unittest.TestCase):
    cluster = None

    @classmethod
    def setUpClass(cls):
        cls.cluster = Cluster(os.path.join(BUILD, "server/borough-scores"),
                              service_args=["--max-per-second", str(PER_SECOND), "--player-limit", "1000",
                                            "--address-limit", "100000", "--register-limit", "100000",
                                            "--wait-ms", "1500", "--boards", "TotalEarned,Ranks"])
        cls.cluster.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.cluster.__exit__(*sys.exc_info())

    def join(self, name):
        status, body = self.cluster.api("POST", "/api/players", {"name": name})
        self.assertEqual(status, 201, body)
        return body["id"], body["token"]

    def submit(self, pid, token, score, board=BOARD, **extra):
        return self.cluster.api("POST", board + "/scores", {"id": pid, "score": score, **extra}, token=token)

    def test_submit_rank_top_and_around(self):
        BOARD = "/api/boards/Ranks"  # a board of its own: the other tests' players stay off it
        players = [self.join(f"Mayor {i}") for i in range(12)]
        time.sleep(0.1)  # 100 coins at most may be earned in this time
        for i, (pid, token) in enumerate(players):
            status, body = self.submit(pid, token, 10 * i + 5, BOARD)
            self.assertEqual(status, 200, body)
        # Ranks count from the top: the last player scored most.
        status, body = self.cluster.api("GET", f"{BOARD}/players/{players[11][0]}")
        self.assertEqual((status, body["rank"], body["score"], body["name"]), (200, 1, 115, "Mayor 11"))
        status, body = self.cluster.api("GET", f"{BOARD}/top?count=3")
        self.assertEqual(status, 200, body)
        self.assertEqual([(r["rank"], r["name"], r["score"]) for r in body["scores"]],
                         [(1, "Mayor 11", 115), (2, "Mayor 10", 105), (3, "Mayor 9", 95)])
        status, body = self.cluster.api("GET", f"{BOARD}/top?start=10&count=5")
        self.assertEqual([r["name"] for r in body["scores"]], ["Mayor 1", "Mayor 0"])
        status, body = self.cluster.api("GET", f"{BOARD}/around/{players[6][0]}?count=2")
        self.assertEqual(status, 200, body)
        self.assertEqual([(r["rank"], r["name"]) for r in body["scores"]],
                         [(4, "Mayor 8"), (5, "Mayor 7"), (6, "Mayor 6"), (7, "Mayor 5"), (8, "Mayor 4")])
        # The same score again is accepted (a resend); a rename comes with a submission.
        status, body = self.submit(players[0][0], players[0][1], 5, BOARD, name="Renamed")
        self.assertEqual(status, 200, body)
        self.assertEqual(self.cluster.api("GET", f"{BOARD}/players/{players[0][0]}")[1]["name"], "Renamed")

    def test_tokens(self):
        pid, token = self.join("Keeper")
        other_id, other_token = self.join("Other")
        cases = [
            ("no token", None, 401),
            ("wrong token", "0" * 64, 403),
            ("another player's token", other_token, 403),
        ]
        for what, given, status in cases:
            with self.subTest(what):
                s, body = self.submit(pid, given, 1)
                self.assertEqual(s, status, body)
                self.assertIn("token", body["error"])
        s, body = self.submit("f" * 32, token, 1)
        self.assertEqual(s, 403, body)  # an unknown id answers as a wrong token does
        self.assertEqual(self.submit(pid, token, 1)[0], 200)
        # The token itself is never stored: only its hash.
        stored = redis_cli(self.cluster.primary_port(), "HGET", f"player:{pid}", "token")
        self.assertNotEqual(stored, token)
        self.assertEqual(len(stored), 64)
        # Nor is it ever logged, by an instance or by nginx.
        for name in os.listdir(self.cluster.dir):
            if name.endswith(".log"):
                with open(os.path.join(self.cluster.dir, name), errors="replace") as f:
                    self.assertNotIn(token, f.read(), name)

    def test_scores_that_cannot_be(self):
        pid, token = self.join("Climber")
        time.sleep(0.2)
        self.assertEqual(self.submit(pid, token, 500)[0], 200)
        cases = [
            ("lower than the last", 499, 409, "lower"),
            ("more than can be earned", 500 + 30 * PER_SECOND, 422, "more than a town can earn"),
            ("negative", -1, 400, "whole number"),
            ("fraction", 1.5, 400, "whole number"),
            ("beyond int64", 2 ** 64, 400, "whole number"),
            ("text", "600", 400, "whole number"),
        ]
        for what, score, status, message in cases:
            with self.subTest(what):
                s, body = self.submit(pid, token, score)
                self.assertEqual(s, status, body)
                self.assertIn(message, body["error"])
        self.assertEqual(self.cluster.api("GET", f"{BOARD}/players/{pid}")[1]["score"], 500)

    def test_names_and_bad_requests(self):
        for name in ["", " lead", "two  spaces", "x" * 21, "Admin Bob", "tab\there", "shout!", "\U0001f600"]:
            with self.subTest(name=name):
                s, body = self.cluster.api("POST", "/api/players", {"name": name})
                self.assertEqual(s, 422, body)
                self.assertIn("name", body["error"])
        for name in ["市长", "Zoë-the_2nd", "x" * 20]:
            with self.subTest(name=name):
                self.assertEqual(self.cluster.api("POST", "/api/players", {"name": name})[0], 201)
        cases = [
            ("POST", "/api/players", b"not json", 400, "JSON"),
            ("POST", "/api/players", {"nom": "x"}, 400, "name"),
            ("GET", "/api/boards/Nope/top", None, 404, "no board"),
            ("GET", f"{BOARD}/top?count=1000", None, 400, "count"),
            ("GET", f"{BOARD}/players/{'a' * 32}", None, 404, "no player"),
            ("GET", f"{BOARD}/players/not-an-id", None, 400, "player id"),
            ("GET", "/api/nothing", None, 404, "no such operation"),
            ("POST", "/api/players", b"{" + b" " * 20000 + b"}", 413, "large"),
        ]
        for method, path, body, status, message in cases:
            with self.subTest(path=path):
                s, answer = self.cluster.api(method, path, body)
                self.assertEqual(s, status, answer)
                self.assertIn(message, answer["error"])


def play(script, profile, *extra):
    """Runs the game headless on `script` in the profile folder; the dumps it printed."""
    path = os.path.join(profile, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    out = subprocess.run([os.path.join(BUILD, "borough"), "--headless", "--script", path, "--data-dir", profile,
                          "--lang", "en", *extra], capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise AssertionError(f"the game stopped ({out.returncode}): {out.stderr[-3000:]}")
    dumps = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    return dumps, out.stderr


class GameWindow(unittest.TestCase):
    """The game's leaderboard window, filled from the service (the setting "ScoreServer")."""

    SCRIPT = """set NewPlayer 1
set Name Newcomer
set ScoreServer {server}
restart
frames 5
press RowBg/ShowRankWindow
settle
frames 2
dump
"""

    def test_window_lists_the_shared_board(self):
        with Cluster(os.path.join(BUILD, "server/borough-scores"), instances=2,
                     service_args=["--max-per-second", "1e12"]) as c, tempfile.TemporaryDirectory() as profile:
            for i, score in enumerate([5000, 3000, 1000]):
                _, p = c.api("POST", "/api/players", {"name": f"Neighbour {i}"})
                self.assertEqual(c.api("POST", BOARD + "/scores", {"id": p["id"], "score": score}, token=p["token"])[0], 200)
            dumps, log = play(self.SCRIPT.format(server=c.url("")), profile)
            rank = dumps[-1]["rank"]
            # Three neighbours and the newcomer (who joined on first contact, with a token in the profile).
            self.assertEqual((rank["rows"], rank["userName"], rank["userRank"]), (4, "Newcomer", "4"), log[-2000:])
            s, top = c.api("GET", f"{BOARD}/top")
            self.assertEqual([r["name"] for r in top["scores"]], ["Neighbour 0", "Neighbour 1", "Neighbour 2", "Newcomer"])
            self.assertNotIn("leaderboard:", "".join(l for l in log.splitlines() if "Warning" in l))
            # The token lives in the profile's settings alone: in no log, dump or other file.
            with sqlite3.connect(os.path.join(profile, "settings.db")) as db:
                token = db.execute("SELECT sval FROM settings WHERE key = 'ScoresToken'").fetchone()[0]
            self.assertEqual(len(token), 64)
            self.assertNotIn(token, log + json.dumps(dumps))
            for folder, _, names in os.walk(profile):
                for name in names:
                    if not name.startswith("settings.db"):
                        with open(os.path.join(folder, name), "rb") as f:
                            self.assertNotIn(token.encode(), f.read(), os.path.join(folder, name))

    def test_window_without_the_service_shows_the_local_board_and_a_notice(self):
        with tempfile.TemporaryDirectory() as profile:
            from cluster import free_port
            dumps, log = play(self.SCRIPT.format(server=f"http://127.0.0.1:{free_port()}"), profile)
            rank = dumps[-1]["rank"]
            self.assertEqual((rank["rows"], rank["userName"]), (1, "Newcomer"), log[-2000:])
            self.assertIn("Leaderboard offline: showing your own scores", json.dumps(dumps[-1], ensure_ascii=False))


class Site(unittest.TestCase):
    """nginx in front: the packed site's files with their caching and types, the API on both
    instances, and one instance stopping unnoticed."""

    def test_site_headers_and_both_instances(self):
        site = tempfile.mkdtemp(prefix="borough-site-")
        files = {"index.html": b"<!doctype html><title>t</title>" + b" " * 2000, "index.0123456789ab.wasm": b"\0asm" + bytes(5000),
                 "index.0123456789ab.js": b"var x = 1;" * 300, "manifest.webmanifest": b'{"name": "t"}', "sw.js": b"//"}
        for name, body in files.items():
            with open(os.path.join(site, name), "wb") as f:
                f.write(body)
            with open(os.path.join(site, name + ".gz"), "wb") as f:
                f.write(gzip.compress(body, mtime=0))
        with Cluster(os.path.join(BUILD, "server/borough-scores"), site_root=site,
                     service_args=["--max-per-second", "1e12"]) as c:
            gz = {"Accept-Encoding": "gzip"}
            cases = [
                ("/index.0123456789ab.wasm", "application/wasm", "max-age=31536000, immutable"),
                ("/index.0123456789ab.js", "text/javascript", "immutable"),
                ("/", "text/html", "no-cache"),
                ("/sw.js", "text/javascript", "no-cache"),
                ("/manifest.webmanifest", "application/manifest+json", "no-cache"),
            ]
            for path, kind, cache in cases:
                with self.subTest(path=path):
                    s, body, h = raw_get(c.url(path), gz)
                    self.assertEqual(s, 200)
                    self.assertIn(kind, h.get("Content-Type", ""))
                    self.assertIn(cache, h.get("Cache-Control", ""))
                    self.assertEqual(h.get("Content-Encoding"), "gzip", "the precompressed copy is sent")
                    self.assertEqual(gzip.decompress(body), files[path.lstrip("/") or "index.html"])
            s, body, h = raw_get(c.url("/index.0123456789ab.wasm"), {})
            self.assertEqual((s, h.get("Content-Encoding")), (200, None), "a client without gzip gets the plain file")
            self.assertEqual(raw_get(c.url("/nothing.js"), {})[0], 404)

            # The API behind it: both instances answer, and one stopping goes unnoticed.
            for _ in range(6):
                self.assertEqual(c.api("POST", "/api/players", {"name": "Visitor"})[0], 201)
            served = [read(os.path.join(c.dir, f"service-{i}.log")).count("POST /api/players 201") for i in range(2)]
            self.assertTrue(all(n > 0 for n in served), served)
            c.stop_service(0)
            self.assertEqual([c.api("POST", "/api/players", {"name": "Visitor"})[0] for _ in range(4)], [201] * 4)
            c.stop_service(1)
            s, body = c.api("GET", f"{BOARD}/top")
            self.assertEqual(s, 503)
            self.assertIn("no score service answers", body["error"])
        shutil.rmtree(site, ignore_errors=True)


def read(path):
    with open(path, errors="replace") as f:
        return f.read()


def raw_get(url, headers):
    """GET without undoing the transfer's compression: (status, raw body, headers)."""
    import urllib.error
    import urllib.request
    req = urllib.request.Request(url, headers=headers)
    try:
        with urllib.request.urlopen(req, timeout=10) as r:
            return r.status, r.read(), dict(r.headers)
    except urllib.error.HTTPError as e:
        return e.code, e.read(), dict(e.headers)


class Limits(unittest.TestCase):
    def test_rate_limits_per_player_and_per_address(self):
        window = 600
        with Cluster(os.path.join(BUILD, "server/borough-scores"), instances=1,
                     service_args=["--max-per-second", "1e12", "--player-limit", "5", "--limit-window", str(window),
                                   "--address-limit", "40", "--register-limit", "3"]) as c:
            # The counts start again with each window: keep the test inside one.
            left = window - time.time() % window
            if left < 20:
                time.sleep(left + 0.5)
            joined = [c.api("POST", "/api/players", {"name": f"P{i}"}) for i in range(4)]
            self.assertEqual([s for s, _ in joined], [201, 201, 201, 429])
            self.assertIn("new players", joined[3][1]["error"])
            pid, token = joined[0][1]["id"], joined[0][1]["token"]
            answers = [c.api("POST", BOARD + "/scores", {"id": pid, "score": i}, token=token)[0] for i in range(7)]
            self.assertEqual(answers, [200] * 5 + [429] * 2)
            # Another player from the same address still submits, until the address is used up.
            other = joined[1][1]
            self.assertEqual(c.api("POST", BOARD + "/scores", {"id": other["id"], "score": 1}, token=other["token"])[0], 200)
            s, _, headers = c.request("GET", c.url(f"{BOARD}/top"))
            while s == 200:
                s, body, headers = c.request("GET", c.url(f"{BOARD}/top"))
            self.assertEqual(s, 429)
            self.assertIn("address", body["error"])
            self.assertIn("Retry-After", headers)


class Failover(unittest.TestCase):
    def test_primary_killed_while_scores_arrive(self):
        with Cluster(os.path.join(BUILD, "server/borough-scores"),
                     service_args=["--max-per-second", "1e12", "--player-limit", "100000",
                                   "--address-limit", "10000000", "--wait-ms", "1000"]) as c:
            players = [c.api("POST", "/api/players", {"name": f"Runner {i}"})[1] for i in range(8)]
            acknowledged = {}  # id -> highest score answered 200
            lock = threading.Lock()
            stop = threading.Event()
            outcomes = []

            def player(p):
                score = 0
                while not stop.is_set():
                    score += 1
                    s, _ = c.api("POST", BOARD + "/scores", {"id": p["id"], "score": score}, token=p["token"])
                    with lock:
                        outcomes.append((time.monotonic(), s))
                        if s == 200:
                            acknowledged[p["id"]] = max(acknowledged.get(p["id"], 0), score)
                    time.sleep(0.01)

            threads = [threading.Thread(target=player, args=(p,)) for p in players]
            for t in threads:
                t.start()
            time.sleep(1.0)
            old = c.primary_port()
            killed_at = time.monotonic()
            c.kill_redis("a")
            # The Sentinels promote the replica; the old primary comes back (empty) and they
            # make it the new primary's replica, so submissions can be confirmed again.
            wait_until("failover", lambda: c.primary_port() not in (None, old), seconds=15)
            promoted_at = time.monotonic()
            # As a supervisor restarting it would: a replica of the primary the Sentinels name.
            c.start_redis("a", replica_of=c.primary_port())
            wait_until("accepted again", lambda: any(t > promoted_at and s == 200 for t, s in list(outcomes)),
                       seconds=15)
            back_at = min(t for t, s in outcomes if t > promoted_at and s == 200)
            time.sleep(0.5)
            stop.set()
            for t in threads:
                t.join()
            print(f"failover: promoted {promoted_at - killed_at:.1f} s after the kill, "
                  f"scores accepted again {back_at - killed_at:.1f} s after it", file=sys.stderr)
            self.assertLess(back_at - killed_at, 12)
            # Nothing acknowledged was lost; what was refused meanwhile was a clear 503.
            self.assertTrue(acknowledged)
            for p in players:
                s, body = c.api("GET", f"{BOARD}/players/{p['id']}")
                self.assertEqual(s, 200, body)
                self.assertGreaterEqual(body["score"], acknowledged.get(p["id"], 0), p["name"])
            self.assertTrue(set(s for _, s in outcomes) <= {200, 503}, set(s for _, s in outcomes))


if __name__ == "__main__":
    unittest.main(verbosity=2)
