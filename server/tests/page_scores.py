#!/usr/bin/env python3
"""The page's leaderboard through the real site: packs the browser build (web/package.py),
starts the set-up (cluster.py) with nginx serving it, puts neighbours on the board and runs
web/scores-page-test.mjs in headless Chromium.   page_scores.py BUILD_DIR BUILD_WEB_DIR"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cluster import SOURCE, Cluster  # noqa: E402


def main():
    build, web = (os.path.abspath(a) for a in sys.argv[1:3])
    with tempfile.TemporaryDirectory() as tmp:
        site = os.path.join(tmp, "www")
        subprocess.run([sys.executable, os.path.join(SOURCE, "web/package.py"), web, site], check=True)
        with Cluster(os.path.join(build, "server/borough-scores"), site_root=site,
                     service_args=["--max-per-second", "1e12"]) as c:
            scores = [9000, 7000, 5000]
            for i, score in enumerate(scores):
                _, p = c.api("POST", "/api/players", {"name": f"Neighbour {i}"})
                s, body = c.api("POST", "/api/boards/TotalEarned/scores", {"id": p["id"], "score": score}, token=p["token"])
                if s != 200:
                    sys.exit(f"page_scores.py: seeding the board failed: {s} {body}")
            return subprocess.run(["node", "--no-experimental-fetch", os.path.join(SOURCE, "web/scores-page-test.mjs"),
                                   c.url("/"), str(len(scores))]).returncode


if __name__ == "__main__":
    sys.exit(main())
