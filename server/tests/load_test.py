#!/usr/bin/env python3
"""The leaderboard under load, through nginx on loopback (make bench-scores):
   load_test.py BUILD_DIR [--players N] [--clients N] [--seconds LIMIT]

Starts the whole set-up (server/tests/cluster.py: Redis primary + replica, three Sentinels,
two instances, nginx), then N players (10,000) each join, submit a score (acknowledged only once
the replica has it), ask their rank, the scores around them and the top page. Clients run
in parallel on keep-alive connections; the run stops at LIMIT seconds whatever is left.
Prints throughput and p50/p99 latency per operation (docs/scores.md keeps the figures)."""

import argparse
import http.client
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cluster import Cluster  # noqa: E402

BOARD = "/api/boards/TotalEarned"


def percentile(values, p):
    if not values:
        return float("nan")
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--players", type=int, default=10000)
    ap.add_argument("--clients", type=int, default=32)
    ap.add_argument("--seconds", type=float, default=150)
    args = ap.parse_args()
    if not 1 <= args.players <= 100000 or not 1 <= args.clients <= 256:
        sys.exit("load_test.py: --players 1..100000 and --clients 1..256")

    binary = os.path.join(os.path.abspath(args.build), "server/borough-scores")
    service = ["--max-per-second", "1e15", "--player-limit", "1000", "--address-limit", "100000000",
               "--register-limit", "100000000", "--threads", "16"]
    with Cluster(binary, service_args=service) as c:
        lat = {k: [] for k in ("join", "submit", "rank", "around", "top")}
        errors = {}
        lock = threading.Lock()
        next_player = [0]
        deadline = time.monotonic() + args.seconds

        def client():
            conn = http.client.HTTPConnection("127.0.0.1", c.nginx_port, timeout=20)
            mine = {k: [] for k in lat}
            bad = {}

            def call(kind, method, path, body=None, token=None):
                headers = {"Content-Type": "application/json"}
                if token:
                    headers["Authorization"] = "Bearer " + token
                t = time.perf_counter()
                conn.request(method, path, body=None if body is None else json.dumps(body), headers=headers)
                r = conn.getresponse()
                data = r.read()
                mine[kind].append(time.perf_counter() - t)
                if r.status >= 300:
                    bad[(kind, r.status)] = bad.get((kind, r.status), 0) + 1
                    return None
                return json.loads(data)

            while time.monotonic() < deadline:
                with lock:
                    i = next_player[0]
                    next_player[0] += 1
                if i >= args.players:
                    break
                p = call("join", "POST", "/api/players", {"name": f"Load {i}"})
                if not p:
                    continue
                call("submit", "POST", BOARD + "/scores", {"id": p["id"], "score": (i * 7919) % 1000003}, p["token"])
                call("rank", "GET", f"{BOARD}/players/{p['id']}")
                call("around", "GET", f"{BOARD}/around/{p['id']}?count=5")
                call("top", "GET", f"{BOARD}/top?count=25")
            conn.close()
            with lock:
                for k in lat:
                    lat[k] += mine[k]
                for k, n in bad.items():
                    errors[k] = errors.get(k, 0) + n

        start = time.monotonic()
        threads = [threading.Thread(target=client) for _ in range(args.clients)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        took = time.monotonic() - start
        total = sum(len(v) for v in lat.values())
        done = min(next_player[0], args.players)
        print(f"{done} players, {total} requests in {took:.1f} s: {total / took:.0f} requests/s, "
              f"{args.clients} clients, 2 instances behind nginx, primary + replica (WAIT 1)")
        print("| operation | requests | p50 ms | p99 ms |")
        print("|---|---|---|---|")
        for k, v in lat.items():
            print(f"| {k} | {len(v)} | {percentile(v, 50) * 1000:.1f} | {percentile(v, 99) * 1000:.1f} |")
        if errors:
            print("errors:", {f"{k[0]} {k[1]}": n for k, n in errors.items()})
        return 1 if errors or done < args.players else 0


if __name__ == "__main__":
    sys.exit(main())
