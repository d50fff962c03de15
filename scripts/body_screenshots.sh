#!/usr/bin/env bash
# Renders the generated body model through the headless scenario runner's
# screenshot step: each body from the front and the side, the skeleton alone,
# the digestive system alone, each cross section, the teeth and the vertebrae. Writes PNGs (not to be committed) into
# build/screenshots/body/ or the folder given as the first argument; BQ_BUILD
# names another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BQ_BUILD:-$root/build}
out=${1:-$build/screenshots/body}
model=$build/generated/body
[ -f "$model/body_parts.json" ] || { echo "no generated model: build first" >&2; exit 1; }
mkdir -p "$out"

# One scene per shot, beside the model so its glTF paths stay short. A shot
# shows the parts of one sex, optionally of some systems only, seen from a side.
python3 - "$model" "$out" <<'PY'
import json, os, sys
model, out = sys.argv[1], sys.argv[2]
cat = json.load(open(os.path.join(model, "body_parts.json")))
shots = [
    ("male_front", "male", None, 0), ("male_side", "male", None, 90),
    ("female_front", "female", None, 0), ("female_side", "female", None, 90),
    ("skeleton", "male", ["Skeletal System"], 0),
    ("digestive", "male", ["Digestive System"], 0),
]
# Each set (cross sections, teeth, vertebrae) alone, seen as its close-up view
# would: from a little above the front, then turned to show its depth.
for s in cat["sets"]:
    tag = "set_" + "".join(c if c.isalnum() else "_" for c in s["name"]).strip("_").lower()
    shots += [(tag, s["name"], None, 0), (tag + "_turned", s["name"], None, 35)]
for name, sex, systems, yaw in shots:
    if sex in ("male", "female"):
        parts = [p for p in cat["parts"] if p["set"] == "" and p["sex"] in ("both", sex)
                 and (systems is None or p["system"] in systems)]
    else:
        parts = [p for p in cat["parts"] if p["set"] == sex]
    lo = [min(p["bounds"]["min"][a] for p in parts) for a in range(3)]
    hi = [max(p["bounds"]["max"][a] for p in parts) for a in range(3)]
    centre = [(lo[a] + hi[a]) / 2 for a in range(3)]
    half = max(hi[1] - lo[1], 2.2 * (hi[0] - lo[0])) / 2 * 1.08
    materials = {}
    objects = []
    for p in parts:
        see_through = p["colors"]["normal"][3] < 1
        materials[p["name"]] = {"shader": "faded" if see_through else "lit", "color": p["colors"]["normal"]}
        objects.append({"name": p["name"], "material": p["name"], "position": p["position"],
                        "rotation": {"quat": p["rotation"]},
                        "mesh": {"gltf": "body.gltf", "node": p["node"]}})
    # The camera circles the centre: yaw 0 looks at the front (from -z), 90 at the left side.
    import math
    r = 3.0
    cam = [centre[0] + r * math.sin(math.radians(yaw)) * 1, centre[1],
           centre[2] - r * math.cos(math.radians(yaw))]
    scene = {"name": "body_" + name, "materials": materials, "objects": [
        {"name": "Main Camera", "position": cam, "rotation": [0, -yaw, 0],
         "components": [{"type": "camera", "fields": {"orthographic": True, "orthographic_size": half,
                                                      "background_color": [0.16, 0.18, 0.22, 1]}}]},
        {"name": "Model", "children": objects}]}
    json.dump(scene, open(os.path.join(model, "shot_" + name + ".json"), "w"))
    json.dump({"steps": [{"frames": 2}, {"screenshot": os.path.join(out, name + ".png")}]},
              open(os.path.join(model, "shot_" + name + "_script.json"), "w"))
PY

status=0
for scene in "$model"/shot_*_script.json; do
  name=$(basename "$scene" _script.json)
  if ! "$build/bellquist" --headless --width 540 --height 1170 --scene "$model/$name.json" --script "$scene"; then
    echo "failed: $name" >&2
    status=1
  fi
done
ls -l "$out"/*.png 2>/dev/null || true
exit "$status"
